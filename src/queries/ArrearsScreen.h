#pragma once

#include "queries/PeriodQueryScreen.h"

class QueryListModel;

// What each owner still owes per charge type over a period; printed as the
// dunning list and exported. A second page shows how old every owner's debt is
// today (账龄).
class ArrearsScreen : public PeriodQueryScreen
{
    Q_OBJECT
public:
    explicit ArrearsScreen(const ScreenContext& context, QWidget* parent = nullptr);

protected:
    std::optional<ListQuery> result(qlonglong ownerId, const std::optional<Period>& period) const override;
    void print() override;
    void exportResult() override;

private:
    void showAging();

    QueryListModel* m_aging;
};
