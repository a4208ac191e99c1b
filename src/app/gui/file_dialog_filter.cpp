// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/gui/file_dialog_filter.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace vexor::gui {

namespace {

QString patterns(const QString& list) {
    QStringList out;
    for (const QString& p : list.split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts)) {
        if (!out.contains(p)) out << p;
        const QString lower = p.toLower();
        if (!out.contains(lower)) out << lower;
    }
    return out.join(QLatin1Char(' '));
}

} // namespace

QString qtFileFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString name = parts[i].trimmed();
        const QString pats = patterns(parts[i + 1]);
        if (pats.isEmpty()) continue;
        entries << QStringLiteral("%1 (%2)").arg(name.isEmpty() ? pats : name, pats);
    }
    return entries.join(QStringLiteral(";;"));
}

QString dialogFolder(const QString& folder) {
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
    return QDir::homePath();
}

} // namespace vexor::gui
