// Selector cells.
#include "app/selector_widget.h"

#include "catalog/selector_badge.h"
#include "catalog/selector_handlers.h"
#include "catalog/selector_layout.h"
#include "core/planner.h"
#include "shell/handler_guard.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace app {

namespace layout = catalog::selector_layout;

SelectorWidget::SelectorWidget(core::Planner& p, QWidget* parent) : QWidget(parent), p_(p), model_(p) {
    setCursor(Qt::PointingHandCursor);
    setMinimumWidth(layout::kCellWidth);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SelectorWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    model_.setViewportHeight(height());
}

void SelectorWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(200, 200, 202));
    if (!p_.catalog)
        return;
    const bool german = p_.curSPRACHE == QLatin1String("D");
    if (badge_.isNull() || badgeGerman_ != german) {
        badge_ = catalog::newBadgePicture(german);
        badgeGerman_ = german;
    }
    // A catalog that fails while cells are drawn leaves them grey; the
    // next input says what is wrong (a message from inside a paint would
    // only bring the next paint and the next message).
    try {
        for (const catalog::VisibleCell& v : model_.visibleCells())
            paintCell(painter, model_.cell(v.row), v.y);
    } catch (const std::exception&) {
    }
}

void SelectorWidget::paintCell(QPainter& painter, const catalog::SelectorCell& cell, int y) {
    painter.save();
    painter.translate(0, y);
    const QRect box(0, 0, layout::kCellWidth, layout::kCellHeight);
    painter.fillRect(box, layout::kBackground);
    painter.setPen(QColor(170, 170, 172));
    painter.drawLine(box.bottomLeft(), box.bottomRight());

    QFont small = font();
    small.setPixelSize(10);
    painter.setFont(small);
    painter.setPen(layout::kText);
    if (p_.ui["dbtextIDENT"].visible)
        painter.drawText(layout::kIdent, Qt::AlignLeft | Qt::AlignTop, cell.ARTNRNEU);
    if (!cell.thumbnail.isNull()) {
        painter.drawImage(layout::kThumbnail, cell.thumbnail);
        if (!cell.extraDeepNote.isEmpty()) {
            painter.setPen(layout::kExtraDeep);
            painter.drawText(layout::kExtraDeepNote + QPoint(0, 10), cell.extraDeepNote);
            painter.setPen(layout::kText);
        }
        if (cell.newBadge)
            painter.drawImage(layout::kThumbnail, badge_);
    }
    QFont bold = small;
    bold.setBold(true);
    painter.setFont(bold);
    if (p_.ui["dbtextT1"].visible)
        painter.drawText(layout::kT1, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, cell.T1);
    painter.setFont(small);
    if (cell.showT2 && p_.ui["dbtextT2"].visible)
        painter.drawText(layout::kT2, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, cell.T2);
    if (cell.framed) {
        painter.setPen(QPen(layout::kFrame, 2));
        painter.drawRect(box.adjusted(1, 1, -1, -1));
    }
    painter.restore();
}

void SelectorWidget::wheelEvent(QWheelEvent* event) {
    shell::runHandler(p_, [&] { model_.scrollBy(-event->angleDelta().y() / 120 * layout::kCellHeight / 2); });
    update();
    event->accept();
}

void SelectorWidget::mousePressEvent(QMouseEvent* event) {
    if (!p_.catalog)
        return;
    const int y = static_cast<int>(event->position().y());
    shell::runHandler(p_, [&] {
        pressRow_ = model_.rowAt(y);
        // A right press goes on as a left drag, like a left one.
        dragging_ = catalog::selectorMouseDown(p_, model_, y, event->button() == Qt::RightButton).dragStarted;
    });
    update();
    if (afterInput)
        afterInput();
}

void SelectorWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_ || !dragOn)
        return;
    dragOn(event->globalPosition().toPoint(), event->modifiers(), false);
}

void SelectorWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (!p_.catalog)
        return;
    const QPoint at = event->position().toPoint();
    if (dragging_ && dragOn)
        dragOn(event->globalPosition().toPoint(), event->modifiers(), true);
    dragging_ = false;
    shell::runHandler(p_, [&] {
        catalog::selectorMouseUp(p_);
        if (pressRow_ >= 0 && rect().contains(at) && model_.rowAt(at.y()) == pressRow_)
            catalog::selectorClick(p_, model_, at.y());
    });
    pressRow_ = -1;
    update();
    if (afterInput)
        afterInput();
}

} // namespace app
