// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/gui/line_list_model.h"

namespace vexor::gui {

LineListModel::LineListModel(const session::ListBox& list, QObject* parent)
    : QAbstractListModel(parent), list_(list), shownRevision_(list.revision),
      rows_(static_cast<int>(list.items.size())) {}

int LineListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

QVariant LineListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rows_) return {};
    const auto row = static_cast<std::size_t>(index.row());
    if (row >= list_.items.size()) return {};
    return QString::fromStdString(list_.items[row]);
}

bool LineListModel::refresh() {
    const int rows = static_cast<int>(list_.items.size());
    if (list_.revision == shownRevision_ && rows == rows_) return false;
    beginResetModel();
    shownRevision_ = list_.revision;
    rows_ = rows;
    endResetModel();
    return true;
}

} // namespace vexor::gui
