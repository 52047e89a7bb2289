#pragma once

class Invocation;

// `pelm audit [--from 日期] [--to 日期] [--by 操作员] [--owner 住户] [--table 资料]
// [-o 文件]`: the operations log as its screen lists it, to standard output (CSV)
// or to a workbook, CSV file or PDF; for an operator who may browse it.
namespace audit_command {

int run(Invocation& invocation);

} // namespace audit_command
