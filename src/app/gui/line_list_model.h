// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A read-only Qt list model over the lines of a model list box. The lines are converted
// only when the view asks for them, so a list of 8,192 lines is shown at once; the model is
// reset only when the list's revision changes.

#include "session/window_model.h"

#include <QAbstractListModel>

#include <cstdint>

namespace vexor::gui {

class LineListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit LineListModel(const session::ListBox& list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Takes over the list's lines when they changed since the last call; returns whether
    // they did.
    bool refresh();

private:
    const session::ListBox& list_;
    std::uint64_t shownRevision_;
    int rows_;
};

} // namespace vexor::gui
