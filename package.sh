#!/usr/bin/env bash
# Builds the Debian package of pelm: build/pelm_<version>_<arch>.deb, to install
# with `sudo apt-get install ./build/pelm_*.deb`. The guide's pictures are taken
# by the tests' offscreen windows during the build.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)"
cd build
cpack -G DEB
