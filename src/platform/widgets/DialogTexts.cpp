#include "platform/widgets/DialogTexts.h"

#include "platform/base/Error.h"

#include <QCoreApplication>
#include <QTranslator>

namespace pelorin {

void InstallDialogTexts(QCoreApplication& application)
{
    auto* texts = new QTranslator(&application);
    if (!texts->load(":/texts/qt_th.qm")) {
        delete texts;
        throw Error("อ่านข้อความภาษาไทยของหน้าต่างเปิดแฟ้มและหน้าต่างพิมพ์ไม่ได้: แจ้งผู้พัฒนาโปรแกรม");
    }
    application.installTranslator(texts);
}

} // namespace pelorin
