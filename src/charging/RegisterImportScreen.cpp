#include "charging/RegisterImportScreen.h"

#include "charging/RegisterImport.h"
#include "output/ImportFlow.h"
#include "output/TableFile.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

RegisterImportScreen::RegisterImportScreen(const ScreenContext& context, QWidget* parent)
    : Screen(context, parent)
{
    setObjectName(QStringLiteral("TRegisterImportFrm"));
    setWindowTitle(QStringLiteral("资料导入"));
    resize(720, 480);

    m_kind = widgets::comboBox(
        this, "cmbKind",
        {QStringLiteral("大楼资料"), QStringLiteral("房间资料"), QStringLiteral("住户资料")});
    m_kind->setEditable(false);
    m_kind->setCurrentIndex(0);
    m_day = widgets::dateEdit(this, "dtpDay");
    m_day->setDate(context.clock->today());
    m_day->setToolTip(QStringLiteral("住户的期初欠款记在这一天"));
    auto* choices = new QHBoxLayout;
    choices->addWidget(new QLabel(QStringLiteral("导入"), this));
    choices->addWidget(m_kind);
    choices->addWidget(new QLabel(QStringLiteral("期初日期"), this));
    choices->addWidget(m_day);
    choices->addStretch(1);

    m_refused = new QStandardItemModel(0, 2, this);
    m_refused->setHorizontalHeaderLabels({QStringLiteral("行号"), QStringLiteral("错误原因")});
    auto* grid = widgets::grid(this, "dbgRefused", m_refused);
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("labSummary"));
    m_summary->setWordWrap(true);
    auto* import = widgets::button(this, "btnImport", QStringLiteral("选择文件并导入 &i"));
    import->setEnabled(canWrite());
    auto* exit = widgets::button(this, "btnExit", QStringLiteral("退出 &e."));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(
        new QLabel(QStringLiteral("列名用资料的中文名称（如 大楼名称、房号、单位名称、联系电话），"
                                  "住户还可以有“房号”（多个用顿号分开）和“期初欠款”（预存为负数）。"),
                   this));
    layout->addWidget(grid, 1);
    layout->addWidget(m_summary);
    layout->addLayout(widgets::buttonRow({import, exit}));

    connect(import, &QPushButton::clicked, this, &RegisterImportScreen::importFile);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
}

void RegisterImportScreen::importFile()
{
    if (!canWrite())
        return;
    const ImportFlow flow(context(), this, QStringLiteral("资料导入"));
    const std::optional<table_file::Rows> rows = flow.chooseFile(m_kind->currentText());
    if (!rows)
        return;
    const auto kind = register_import::Kind(m_kind->currentIndex());
    const register_import::Opening opening{m_day->date(), context().op.code};
    const ImportFlow::Outcome outcome = flow.take(
        [&](const table_import::Options& options) {
            return table_import::run(db(), *rows, register_import::requiredHeadings(kind),
                                     register_import::writer(db(), kind, opening), options);
        },
        int(rows->size()), true);
    m_refused->removeRows(0, m_refused->rowCount());
    if (!outcome.checked)
        return;
    for (const table_import::Refused& refused : outcome.checked->refused)
        m_refused->appendRow(
            {new QStandardItem(QString::number(refused.line)), new QStandardItem(refused.reason)});
    m_summary->setText(table_import::summary(outcome.stored ? *outcome.stored : *outcome.checked));
}
