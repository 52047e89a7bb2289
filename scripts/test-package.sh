#!/usr/bin/env bash
# Builds the Debian package of an already built tree (default: build), installs
# it on this machine (apt-get, through sudo when not root) and checks the
# installed program: `pelm --version`, a database made and checked from the
# installed path, the desktop entry and AppStream metadata valid, and, under a
# virtual X display, a first start driven as an operator would: the first-start
# dialog makes the database in the documents folder, the login takes `admin`,
# the main window opens, and the next start opens the remembered database
# without asking. Needs xvfb, xdotool, desktop-file-utils and appstream
# (scripts/install-deps.sh --tests).
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")

as_root=()
if [[ $(id -u) -ne 0 ]]; then
    as_root=(sudo)
fi

(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls -t "$build"/pelm_*.deb | head -n 1)
echo "Package: $deb"
dpkg-deb --field "$deb" Depends
if dpkg-deb --field "$deb" Depends | grep -q -- '-dev'; then
    echo "The package depends on a development package." >&2
    exit 1
fi
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends "$deb" >/dev/null

pelm=/usr/bin/pelm
work=$(mktemp -d /tmp/pelm-package.XXXXXX)
display_pid=
stop() {
    [[ -n "$display_pid" ]] && kill "$display_pid" 2>/dev/null || true
    pkill -f "^$pelm\$" 2>/dev/null || true
    rm -rf "$work"
}
trap stop EXIT

"$pelm" --version
"$pelm" init --database "$work/check.mdb"
"$pelm" check --database "$work/check.mdb"
desktop-file-validate /usr/share/applications/pelm.desktop
appstreamcli validate --no-net /usr/share/metainfo/invalid.pelm.Pelm.metainfo.xml
for file in /usr/share/icons/hicolor/scalable/apps/pelm.svg /usr/share/icons/hicolor/48x48/apps/pelm.png \
    /usr/share/pelm/guide/guide.md /usr/share/pelm/guide/images/fee-collection.png /usr/share/doc/pelm/guide/guide.md; do
    [[ -s "$file" ]] || { echo "Not installed: $file" >&2; exit 1; }
done

# The first start, on a display of its own, as a user with nothing set up yet.
export DISPLAY=:57 HOME="$work/home" LC_ALL=C.UTF-8
unset PELM_DATABASE PELM_SETTINGS XDG_CONFIG_HOME XDG_DATA_HOME
mkdir -p "$HOME"
Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
display_pid=$!
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.2; done

window() { # the window whose title matches $1, waiting up to 30 s
    timeout 30 xdotool search --sync --onlyvisible --name "$1" | head -n 1
}
answer() { # focuses the window titled $1 and types the keys that follow
    local w
    w=$(window "$1")
    xdotool windowfocus --sync "$w"
    shift
    for key in "$@"; do
        if [[ "$key" == text:* ]]; then xdotool type --delay 20 "${key#text:}"; else xdotool key "$key"; fi
    done
}

(cd "$HOME" && exec "$pelm") &
pelm_pid=$!
answer '首次使用' Return
answer '^登录$' text:admin Return
window '^物业管理系统$' >/dev/null
sleep 1
if xdotool search --onlyvisible --name '^登录$' >/dev/null; then
    echo "The login did not take admin." >&2
    exit 1
fi
database="$HOME/Documents/物业管理/pelm.mdb"
[[ -s "$database" ]] || { echo "No database at $database" >&2; exit 1; }
grep -q "^database=$database\$" "$HOME/.config/pelm/pelm.conf"
kill "$pelm_pid"
wait "$pelm_pid" 2>/dev/null || true

# The next start opens the remembered database: the login comes first.
(cd "$HOME" && exec "$pelm") &
pelm_pid=$!
window '^登录$' >/dev/null
if xdotool search --onlyvisible --name '首次使用' >/dev/null; then
    echo "The second start asked for a database again." >&2
    exit 1
fi
kill "$pelm_pid"
wait "$pelm_pid" 2>/dev/null || true
echo "The installed package works: first start, login, remembered database."
