#include "app/gui/fixed_font.h"

#include <QFontDatabase>
#include <QFontInfo>

namespace vexor::gui {

QFont listFont() {
    QFont courier(QStringLiteral("Courier New"), 9);
    courier.setStyleHint(QFont::TypeWriter);
    if (QFontInfo(courier).family().compare(QStringLiteral("Courier New"), Qt::CaseInsensitive) == 0) return courier;
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSize(9);
    return fixed;
}

} // namespace vexor::gui
