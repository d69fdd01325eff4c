// Selector cells.
#include "app/selector_widget.h"

#include "catalog/selector_badge.h"
#include "catalog/selector_handlers.h"
#include "catalog/selector_layout.h"
#include "core/planner.h"
#include "shell/handler_guard.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextOption>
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
    // The model works out which cells are visible from the viewport height, so every resize passes
    // the new height on before the next paint asks for visible cells.
    model_.setViewportHeight(height());
}

void SelectorWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(200, 200, 202));
    // Without a catalog only the grey fill is drawn; WA_OpaquePaintEvent relies on this fill
    // covering the whole widget, since Qt does not erase the background first.
    if (!p_.catalog)
        return;
    const bool german = p_.curSPRACHE == QLatin1String("D");
    // The badge picture is built once and rebuilt only when the language flips; on the first paint
    // badge_ is still null, so it is built whatever badgeGerman_ says.
    if (badge_.isNull() || badgeGerman_ != german) {
        badge_ = catalog::newBadgePicture(german);
        badgeGerman_ = german;
    }
    // A catalog that fails while cells are drawn leaves them grey; the
    // next input says what is wrong (a message from inside a paint would
    // only bring the next paint and the next message).
    try {
        const std::vector<catalog::VisibleCell> cells = model_.visibleCells();
        for (const catalog::VisibleCell& v : cells)
            paintCell(painter, model_.cell(v.row), v.y);
        // The long-text boxes are child widgets laid over the cells just painted, so they are
        // placed from the same list of visible cells.
        placeLongTexts(cells);
    } catch (const std::exception&) {
    }
}

// Boxes are pooled: the pool only grows, and boxes a paint does not need are hidden, not deleted.
// For example, with three boxes and two visible cells that show a long text, boxes 0 and 1 are
// placed and box 2 is hidden.
void SelectorWidget::placeLongTexts(const std::vector<catalog::VisibleCell>& cells) {
    const bool shown = p_.ui["dbtextT2"].visible;
    size_t used = 0;
    for (const catalog::VisibleCell& v : cells) {
        const catalog::SelectorCell& cell = model_.cell(v.row);
        if (!shown || !cell.showT2 || cell.T2.isEmpty())
            continue;
        // A new box is made only when every box in the pool is already used in this pass.
        if (used == longTexts_.size()) {
            auto* box = new QPlainTextEdit(this);
            box->setObjectName(QStringLiteral("dbtextT2Box"));
            box->setReadOnly(true);
            box->setFrameShape(QFrame::NoFrame);
            box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            box->setTextInteractionFlags(Qt::NoTextInteraction);
            // Presses go through to the cell (a drag starts there); the
            // scroll bar and the wheel scroll the text.
            box->viewport()->setAttribute(Qt::WA_TransparentForMouseEvents);
            box->viewport()->setCursor(Qt::PointingHandCursor);
            QFont small = font();
            small.setPixelSize(10);
            box->setFont(small);
            box->document()->setDocumentMargin(0);
            box->setStyleSheet(QStringLiteral("QPlainTextEdit { background: %1; color: %2; }")
                                   .arg(layout::kBackground.name(), layout::kText.name()));
            longTexts_.push_back(box);
        }
        QPlainTextEdit* box = longTexts_[used++];
        const QRect at = layout::kT2.translated(0, v.y);
        // Geometry and text are set only when they differ, so a paint does not move boxes
        // needlessly or reset a text, which would throw away the position its scroll bar was left
        // at.
        if (box->geometry() != at)
            box->setGeometry(at);
        if (box->toPlainText() != cell.T2)
            box->setPlainText(cell.T2);
        box->setVisible(true);
    }
    for (size_t i = used; i < longTexts_.size(); ++i)
        longTexts_[i]->setVisible(false);
}

void SelectorWidget::paintCell(QPainter& painter, const catalog::SelectorCell& cell, int y) {
    // The save and restore bracket the translation, so each cell is drawn in its own coordinates
    // from y and the next cell starts clean.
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
    if (p_.ui["dbtextIDENT"].visible) {
        // A long article number is set smaller rather than run into the title.
        QFont ident = small;
        // The article number starts at 10 px and shrinks one pixel at a time while it is wider
        // than its box, down to 7 px. Text still too wide at 7 px is cut off with an ellipsis.
        for (int size = 10; size > 7 && QFontMetrics(ident).horizontalAdvance(cell.ARTNRNEU) > layout::kIdent.width();)
            ident.setPixelSize(--size);
        painter.setFont(ident);
        painter.drawText(layout::kIdent, Qt::AlignLeft | Qt::AlignTop,
                         QFontMetrics(ident).elidedText(cell.ARTNRNEU, Qt::ElideRight, layout::kIdent.width()));
        painter.setFont(small);
    }
    if (!cell.thumbnail.isNull()) {
        painter.drawImage(layout::kThumbnail, cell.thumbnail);
        // The deep note and the badge are only drawn with a thumbnail; the badge covers the same
        // rectangle as the thumbnail.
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
    // Words longer than the cell is wide break inside the word, not at its edge.
    QTextOption wrap(Qt::AlignLeft | Qt::AlignTop);
    wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    if (p_.ui["dbtextT1"].visible)
        painter.drawText(QRectF(layout::kT1), cell.T1, wrap);
    painter.setFont(small);
    if (cell.framed) {
        painter.setPen(QPen(layout::kFrame, 2));
        // The 2 px pen is inset by one pixel so the frame stays inside the cell.
        painter.drawRect(box.adjusted(1, 1, -1, -1));
    }
    painter.restore();
}

void SelectorWidget::wheelEvent(QWheelEvent* event) {
    // One wheel notch is 120 units and scrolls half a cell. A forward turn of 240 gives -2
    // notches, so the view scrolls up by one whole cell height.
    shell::runHandler(p_, [&] { model_.scrollBy(-event->angleDelta().y() / 120 * layout::kCellHeight / 2); });
    update();
    event->accept();
}

void SelectorWidget::mousePressEvent(QMouseEvent* event) {
    if (!p_.catalog)
        return;
    const int y = static_cast<int>(event->position().y());
    shell::runHandler(p_, [&] {
        // The pressed row is kept so the release can tell a click from a press that moved to
        // another row.
        pressRow_ = model_.rowAt(y);
        // A right press goes on as a left drag, like a left one.
        dragging_ = catalog::selectorMouseDown(p_, model_, y, event->button() == Qt::RightButton).dragStarted;
    });
    update();
    if (afterInput)
        afterInput();
}

void SelectorWidget::mouseMoveEvent(QMouseEvent* event) {
    // Moves only go on while a drag started on a cell, and only when someone has set dragOn.
    if (!dragging_ || !dragOn)
        return;
    dragOn(event->globalPosition().toPoint(), event->modifiers(), false);
}

void SelectorWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (!p_.catalog)
        return;
    const QPoint at = event->position().toPoint();
    // The drag's owner gets the final position with released set before the selector's own
    // mouse-up handling runs.
    if (dragging_ && dragOn)
        dragOn(event->globalPosition().toPoint(), event->modifiers(), true);
    dragging_ = false;
    shell::runHandler(p_, [&] {
        catalog::selectorMouseUp(p_);
        // It is a click only when the release is inside the widget and on the row pressed. A press
        // on row 3 released on row 4 is no click, and neither is one whose pressRow_ is below
        // zero.
        if (pressRow_ >= 0 && rect().contains(at) && model_.rowAt(at.y()) == pressRow_)
            catalog::selectorClick(p_, model_, at.y());
    });
    // Reset so a release with no press before it cannot count as a click.
    pressRow_ = -1;
    update();
    if (afterInput)
        afterInput();
}

} // namespace app
