#include "charging/ReceiptOffer.h"

#include "charging/Receipt.h"
#include "charging/ReceiptPrint.h"
#include "output/ReportPreview.h"

void offerReceipt(const ScreenContext& context, const Receipt& receipt, QWidget* parent)
{
    if (!context.messages->confirm(QStringLiteral("已开出收据%1，金额%2元。要打印收据吗？")
                                       .arg(receipt.number, receipt.total.toString()),
                                   QStringLiteral("收据"), Messages::Buttons::YesNo)) {
        return;
    }
    context.reports->previewPages(QStringLiteral("rptReceipt"), receipt_print::placed(context.db, receipt, 0),
                                  parent);
}
