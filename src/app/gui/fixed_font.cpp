// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/gui/fixed_font.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QStringList>

namespace vexor::gui {

namespace {

constexpr int ListPointSize = 9;

QFont sized(const QString& family) {
    QFont font(family, ListPointSize);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

bool usable(const QFont& font) {
    return QFontInfo(font).fixedPitch() && drawsFixedPitch(font);
}

} // namespace

bool drawsFixedPitch(const QFont& font) {
    const QFontMetricsF metrics(font);
    const qreal width = metrics.horizontalAdvance(QLatin1Char('0'));
    if (width <= 0) return false;
    for (const QChar c : QStringLiteral("0123456789ABCDEF :hi")) {
        if (qAbs(metrics.horizontalAdvance(c) - width) > 0.01) return false;
    }
    return true;
}

QFont listFont() {
    const QFont courier = sized(QStringLiteral("Courier New"));
    if (QFontInfo(courier).family().compare(QStringLiteral("Courier New"), Qt::CaseInsensitive) == 0 && usable(courier))
        return courier;
    for (const char* family : {"DejaVu Sans Mono", "Liberation Mono", "Monospace"}) {
        const QFont font = sized(QString::fromLatin1(family));
        if (usable(font)) return font;
    }
    for (const QString& family : QFontDatabase::families()) {
        if (!QFontDatabase::isFixedPitch(family)) continue;
        const QFont font = sized(family);
        if (usable(font)) return font;
    }
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSize(ListPointSize);
    return fixed;
}

} // namespace vexor::gui
