#pragma once

#include "charging/BillLinesScreen.h"

// Adjustments (费用调整): with the right to edit, the amount of the bill chosen
// is corrected to what the operator types, with a reason; the difference is a
// line of its own with the operator and the time.
class AdjustScreen : public BillLinesScreen
{
    Q_OBJECT
public:
    explicit AdjustScreen(const ScreenContext& context, QWidget* parent = nullptr);

protected:
    bool putLine(qlonglong takeId, int row) override;
};
