#pragma once

class QDialog;
class QHBoxLayout;

namespace pelorin {

/// "ตกลง" (BtnOk, the default) and "ยกเลิก" (BtnCancel) on the right of a line of their own, accepting and
/// rejecting the dialog: the line to put under a dialog's controls.
QHBoxLayout* OkCancelRow(QDialog* dialog);

} // namespace pelorin
