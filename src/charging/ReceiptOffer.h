#pragma once

#include "core/ScreenContext.h"

class QWidget;
struct Receipt;

// After money is taken or moved on a receipt, asks whether to print it and shows
// both copies in the print preview when the operator says yes. Throws DbError.
void offerReceipt(const ScreenContext& context, const Receipt& receipt, QWidget* parent);
