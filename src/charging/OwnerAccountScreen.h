#pragma once

#include "core/Decimal2.h"
#include "gui/Screen.h"

#include <optional>

class OwnerPicker;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QStandardItemModel;
struct Period;

// The owner's account: the owners on the left; the money the owner holds in
// advance and whether the monthly run pays new bills from it; the owner's
// statement of a period, line by line with the running balance, printed (for
// the owner, or for every owner of a building, a page each) and exported. With
// the right to edit, money is taken at the counter (settling the unpaid bills
// oldest first, the rest held in advance), put on account, applied to the bills,
// or given back, each on a receipt the operator may print at once.
class OwnerAccountScreen : public Screen
{
    Q_OBJECT
public:
    explicit OwnerAccountScreen(const ScreenContext& context, QWidget* parent = nullptr);

private:
    Period period() const;
    void showAccount();
    // Asks for an amount of money; nothing when cancelled or refused.
    std::optional<Money> askAmount(const QString& caption, const QString& prompt);
    void receive();
    void deposit();
    void usePrepaid();
    void refund();
    void printStatement();
    void printBuilding();
    void exportStatement();

    OwnerPicker* m_owners;
    QLabel* m_prepaid;
    QCheckBox* m_autoPrepay;
    QDateEdit* m_first;
    QDateEdit* m_last;
    QComboBox* m_payWay;
    QComboBox* m_building;
    QStandardItemModel* m_lines;
    QLabel* m_totals;
    QList<QPushButton*> m_moneyButtons;
    qlonglong m_ownerId = 0;
};
