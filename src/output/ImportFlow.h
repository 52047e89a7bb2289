#pragma once

#include "core/ScreenContext.h"
#include "output/TableImport.h"

#include <functional>
#include <optional>

class QWidget;

// An import as every screen runs it: the rows checked first in a dry run (with
// a progress dialog that may cancel on a long file), the counts told, then
// stored when the operator agrees, the good rows alone when some are refused;
// the refused rows of a file are written to a workbook in the exports folder and
// opened. `run` performs table_import::run with the options it is given (the
// screen's own writer and headings).
class ImportFlow
{
public:
    using Run = std::function<Checked<table_import::Report>(const table_import::Options&)>;

    ImportFlow(const ScreenContext& context, QWidget* parent, QString caption)
        : m_context(context), m_parent(parent), m_caption(std::move(caption))
    {
    }

    // Asks for a .xlsx or .csv file of `what` ("抄表单") and reads it; nothing when
    // the choice is cancelled or the file cannot be read (told).
    std::optional<table_file::Rows> chooseFile(const QString& what) const;
    // The dry run alone; nothing when refused (shown) or cancelled.
    std::optional<table_import::Report> check(const Run& run, int rows) const;
    // The dry run, the question and the import; returns the dry run's report and,
    // when stored, the import's.
    struct Outcome
    {
        std::optional<table_import::Report> checked;
        std::optional<table_import::Report> stored;
    };
    Outcome take(const Run& run, int rows, bool refusedToWorkbook) const;

private:
    std::optional<table_import::Report> runWithProgress(const Run& run, table_import::Options options,
                                                        int rows) const;

    ScreenContext m_context;
    QWidget* m_parent;
    QString m_caption;
};
