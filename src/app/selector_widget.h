// The article selector: a column of cells over queryALIST, drawn from the
// catalog's selector model, with pixel scrolling by wheel and ScrollBar1.
#pragma once

#include "catalog/selector_model.h"

#include <QWidget>

#include <functional>
#include <vector>

class QPlainTextEdit;

namespace app {

class SelectorWidget : public QWidget {
    Q_OBJECT
public:
    SelectorWidget(core::Planner& p, QWidget* parent = nullptr);
    catalog::SelectorModel& model() { return model_; }
    // Called after mouse handling (the window shows the state out).
    std::function<void()> afterInput;
    // A drag that started on a cell goes on over the rest of the window: the
    // pointer in global coordinates, the keys held, and whether the button
    // was released.  The plan view takes it from here.
    std::function<void(QPoint global, Qt::KeyboardModifiers keys, bool released)> dragOn;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void paintCell(QPainter& painter, const catalog::SelectorCell& cell, int y);
    // The long texts (dbtextT2) of the visible cells: read-only text boxes
    // with a vertical scroll bar, one per visible cell.
    void placeLongTexts(const std::vector<catalog::VisibleCell>& cells);
    std::vector<QPlainTextEdit*> longTexts_;
    core::Planner& p_;
    catalog::SelectorModel model_;
    QImage badge_;
    bool badgeGerman_ = true;
    int pressRow_ = -1;
    bool dragging_ = false;
};

} // namespace app
