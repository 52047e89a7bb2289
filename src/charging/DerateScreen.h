#pragma once

#include "charging/BillLinesScreen.h"

// Reductions (费用减免): with the right to edit, an amount is taken off the bill
// chosen, with a reason; the operator who allowed it is kept with it.
class DerateScreen : public BillLinesScreen
{
    Q_OBJECT
public:
    explicit DerateScreen(const ScreenContext& context, QWidget* parent = nullptr);

protected:
    bool putLine(qlonglong takeId, int row) override;
};
