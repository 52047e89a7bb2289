#include "charging/MeterReadingsScreen.h"

#include "base/Building.h"
#include "charging/MeterReadings.h"
#include "gui/NameChoice.h"
#include "output/SpreadsheetExport.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The grid's columns.
enum Column { kRoomColumn, kOwnerColumn, kPreviousColumn, kCurrentColumn, kChangedColumn, kReasonColumn };

} // namespace

MeterReadingsScreen::MeterReadingsScreen(const ScreenContext& context, QWidget* parent)
    : Screen(context, parent)
{
    setObjectName(QStringLiteral("TMeterReadingsFrm"));
    setWindowTitle(QStringLiteral("抄表录入"));
    resize(900, 600);

    m_type = widgets::comboBox(this, "cmbTypeName", {});
    m_type->setEditable(false);
    m_building = widgets::comboBox(this, "cmbBuilding", {});
    m_building->setEditable(false);
    m_day = widgets::dateEdit(this, "dtpDay");
    m_day->setDate(context.clock->today());
    m_acceptJumps = new QCheckBox(QStringLiteral("接受用量异常"), this);
    m_acceptJumps->setObjectName(QStringLiteral("cbxAcceptJumps"));
    m_acceptJumps->setToolTip(QStringLiteral("用量超过平均用量三倍的读数，核实无误后也保存"));
    auto* list = widgets::button(this, "btnQuery", QStringLiteral("列出房间"));
    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("收费类别"), this));
    filters->addWidget(m_type);
    filters->addWidget(new QLabel(QStringLiteral("楼宇"), this));
    filters->addWidget(m_building);
    filters->addWidget(new QLabel(QStringLiteral("记录日期"), this));
    filters->addWidget(m_day);
    filters->addWidget(m_acceptJumps);
    filters->addWidget(list);
    filters->addStretch(1);

    m_rows = new QStandardItemModel(0, 6, this);
    m_rows->setHorizontalHeaderLabels({meter_readings::kRoom, meter_readings::kOwner,
                                       meter_readings::kPrevious, meter_readings::kCurrent,
                                       meter_readings::kMeterChanged, QStringLiteral("检查结果")});
    m_grid = widgets::grid(this, "dbgReadings", m_rows);
    m_grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                            QAbstractItemView::EditKeyPressed);
    // Enter in a reading moves to the next room's reading.
    connect(m_grid->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                const QModelIndex at = m_grid->currentIndex();
                if (hint != QAbstractItemDelegate::SubmitModelCache || at.row() + 1 >= m_rows->rowCount())
                    return;
                const QModelIndex below = m_rows->index(at.row() + 1, at.column());
                m_grid->setCurrentIndex(below);
                m_grid->edit(below);
            });
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("labSummary"));

    auto* check = widgets::button(this, "btnCheck", QStringLiteral("检查 &c"));
    auto* save = widgets::button(this, "btnSave", QStringLiteral("保存 &s."));
    auto* sheet = widgets::button(this, "btnSheet", QStringLiteral("抄表单 &x"));
    auto* import = widgets::button(this, "btnImport", QStringLiteral("导入 &i"));
    auto* exit = widgets::button(this, "btnExit", QStringLiteral("退出 &e."));
    // Checking writes the rows and takes them back: only for an operator who may store them.
    check->setEnabled(canWrite());
    save->setEnabled(canWrite());
    import->setEnabled(canWrite());

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_summary);
    layout->addLayout(widgets::buttonRow({check, save, sheet, import, exit}));

    connect(list, &QPushButton::clicked, this, &MeterReadingsScreen::listRooms);
    connect(check, &QPushButton::clicked, this, [this] {
        const table_file::Rows rows = typedRows();
        const std::optional<ImportFlow::Run> readings = importOf(rows);
        if (!readings)
            return;
        if (const std::optional<table_import::Report> report =
                ImportFlow(this->context(), this, QStringLiteral("抄表录入"))
                    .check(*readings, int(rows.size()))) {
            showReasons(*report);
            m_summary->setText(QStringLiteral("检查：") + table_import::summary(*report));
        }
    });
    connect(save, &QPushButton::clicked, this, [this] { take(typedRows(), true); });
    connect(sheet, &QPushButton::clicked, this, &MeterReadingsScreen::writeSheet);
    connect(import, &QPushButton::clicked, this, &MeterReadingsScreen::importFile);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);

    run([&] {
        const QList<NamedKey> types = meter_readings::meteredTypes(db());
        name_choice::fill(m_type, types);
        m_type->setCurrentIndex(types.isEmpty() ? -1 : 0);
        name_choice::fill(m_building,
                          QList<NamedKey>{{0, QStringLiteral("全部")}} + building_store::names(db()));
        m_building->setCurrentIndex(0);
    });
    listRooms();
}

std::optional<qlonglong> MeterReadingsScreen::chosenType()
{
    const std::optional<qlonglong> type =
        name_choice::chosen(m_type, [](const QString&) -> std::optional<qlonglong> { return std::nullopt; });
    if (!type)
        messages().information(QStringLiteral("请先选择按表读数收费的收费类别！"));
    return type;
}

std::optional<qlonglong> MeterReadingsScreen::chosenBuilding() const
{
    const std::optional<qlonglong> building = name_choice::chosen(
        m_building, [](const QString&) -> std::optional<qlonglong> { return std::nullopt; });
    return building && *building != 0 ? building : std::nullopt;
}

void MeterReadingsScreen::listRooms()
{
    m_rows->removeRows(0, m_rows->rowCount());
    m_summary->clear();
    if (m_type->count() == 0)
        return;
    const std::optional<qlonglong> type = chosenType();
    if (!type)
        return;
    run([&] {
        MemoryRecordSource rooms = meter_readings::sheet(db(), *type, chosenBuilding());
        for (bool more = rooms.first(); more; more = rooms.next()) {
            QList<QStandardItem*> cells;
            for (int field = 0; field < 3; ++field) {
                auto* cell = new QStandardItem(rooms.value(field).toString());
                cell->setEditable(false);
                cells << cell;
            }
            cells << new QStandardItem();
            auto* changed = new QStandardItem();
            changed->setCheckable(true);
            changed->setEditable(false);
            cells << changed;
            auto* reason = new QStandardItem();
            reason->setEditable(false);
            cells << reason;
            m_rows->appendRow(cells);
        }
    });
    if (m_rows->rowCount() > 0)
        m_grid->setCurrentIndex(m_rows->index(0, kCurrentColumn));
}

table_file::Rows MeterReadingsScreen::typedRows() const
{
    table_file::Rows rows{{meter_readings::kRoom, meter_readings::kOwner, meter_readings::kPrevious,
                           meter_readings::kCurrent, meter_readings::kMeterChanged}};
    for (int r = 0; r < m_rows->rowCount(); ++r) {
        rows << QStringList{
            m_rows->item(r, kRoomColumn)->text(), m_rows->item(r, kOwnerColumn)->text(),
            m_rows->item(r, kPreviousColumn)->text(), m_rows->item(r, kCurrentColumn)->text(),
            m_rows->item(r, kChangedColumn)->checkState() == Qt::Checked ? QStringLiteral("是") : QString()};
    }
    return rows;
}

std::optional<ImportFlow::Run> MeterReadingsScreen::importOf(const table_file::Rows& rows)
{
    const std::optional<qlonglong> type = chosenType();
    if (!type)
        return std::nullopt;
    const meter_readings::Batch batch{*type, m_day->date(), m_acceptJumps->isChecked()};
    return [this, rows, batch](const table_import::Options& options) {
        return table_import::run(db(), rows, meter_readings::requiredHeadings(),
                                 meter_readings::writer(db(), batch), options);
    };
}

void MeterReadingsScreen::showReasons(const table_import::Report& report)
{
    for (int r = 0; r < m_rows->rowCount(); ++r)
        m_rows->item(r, kReasonColumn)->setText(QString());
    // The grid's rows are lines 2 onwards of what was checked.
    for (const table_import::Refused& refused : report.refused) {
        if (QStandardItem* reason = m_rows->item(refused.line - 2, kReasonColumn))
            reason->setText(refused.reason);
    }
}

void MeterReadingsScreen::take(const table_file::Rows& rows, bool fromGrid)
{
    const std::optional<ImportFlow::Run> import = importOf(rows);
    if (!import)
        return;
    const ImportFlow::Outcome outcome =
        ImportFlow(context(), this, QStringLiteral("抄表录入")).take(*import, int(rows.size()), !fromGrid);
    if (!outcome.checked)
        return;
    if (fromGrid)
        showReasons(*outcome.checked);
    m_summary->setText(outcome.stored ? table_import::summary(*outcome.stored)
                                      : QStringLiteral("检查：") + table_import::summary(*outcome.checked));
    if (fromGrid && outcome.stored && outcome.stored->stored)
        listRooms();
}

void MeterReadingsScreen::writeSheet()
{
    const std::optional<qlonglong> type = chosenType();
    if (!type)
        return;
    run([&] {
        MemoryRecordSource rooms = meter_readings::sheet(db(), *type, chosenBuilding());
        exportList(context(), meter_readings::sheetExported(m_type->currentText()), rooms, this);
    });
}

void MeterReadingsScreen::importFile()
{
    if (const std::optional<table_file::Rows> rows =
            ImportFlow(context(), this, QStringLiteral("抄表录入")).chooseFile(QStringLiteral("抄表单")))
        take(*rows, false);
}
