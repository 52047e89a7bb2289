#pragma once

#include "gui/Screen.h"
#include "output/ImportFlow.h"
#include "output/TableFile.h"
#include "output/TableImport.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QStandardItemModel;
class QTableView;

// The month's meter readings (抄表录入): for a metered charge and a building (or
// all), the rooms in room order with their owner and last reading, where the
// new readings are typed (Enter moves down) and a meter change is ticked; or
// the reading sheet written for the reader's round and the filled sheet brought
// back. Either way the rows are checked first, each refused row shows its
// reason, and the good rows are stored in one transaction, all of them or, when
// the operator chooses, the good ones alone; the refused rows of a file go to a
// workbook of their own.
class MeterReadingsScreen : public Screen
{
    Q_OBJECT
public:
    explicit MeterReadingsScreen(const ScreenContext& context, QWidget* parent = nullptr);

private:
    std::optional<qlonglong> chosenType();
    std::optional<qlonglong> chosenBuilding() const;
    void listRooms();
    table_file::Rows typedRows() const;
    // Checks the rows, then stores them as the operator chooses; shows each
    // refused row's reason in the grid when the rows are the grid's own.
    void take(const table_file::Rows& rows, bool fromGrid);
    // The import of the rows for the charge chosen; nothing when none is.
    std::optional<ImportFlow::Run> importOf(const table_file::Rows& rows);
    void showReasons(const table_import::Report& report);
    void writeSheet();
    void importFile();

    QComboBox* m_type;
    QComboBox* m_building;
    QDateEdit* m_day;
    QCheckBox* m_acceptJumps;
    QStandardItemModel* m_rows;
    QTableView* m_grid;
    QLabel* m_summary;
};
