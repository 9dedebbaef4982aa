#include "platform/qt/widgets/ListWidgets.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

#include "platform/qt/QtSupport.h"

namespace corvane::platform::qt {

void RowWidget::paintEvent(QPaintEvent*) {
    if (!selected_)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(toQColor(ui::Color::accentColor().opacity(0.25)));
    p.drawRoundedRect(QRectF(rect()).adjusted(2, 0, -2, 0), 4, 4);
}

void RowWidget::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (onClick)
        onClick();
}

ListFrameWidget::ListFrameWidget(QWidget* parent) : QScrollArea(parent), content_(new QWidget()) {
    setWidget(content_);
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    content_->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
}

void ListFrameWidget::setBordered(bool bordered) {
    if (bordered_ == bordered)
        return;
    bordered_ = bordered;
    setFrameShape(bordered ? QFrame::Box : QFrame::NoFrame);
    setFrameShadow(QFrame::Plain);  // one pixel wide
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Window, bordered ? QColor(255, 255, 255) : QColor(0, 0, 0, 0));
    viewport()->setPalette(pal);
    viewport()->setAutoFillBackground(bordered);
    update();
}

bool ListFrameWidget::event(QEvent* event) {
    // The frame's own paint event (the viewport's comes to paintEvent): the outline is drawn
    // here, for a style sheet would restyle every widget of every row, at some 7 KB each.
    if (event->type() == QEvent::Paint && bordered_.value_or(false)) {
        QPainter p(this);
        p.setPen(QColor(0, 0, 0, 40));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        return true;
    }
    return QScrollArea::event(event);
}

}  // namespace corvane::platform::qt
