#include "AlertController.h"

#include "Button.h"
#include "KeyFocus.h"
#include "Label.h"
#include "PointScale.h"
#include "View.h"
#include "Window.h"

#include <QHBoxLayout>
#include <functional>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// The dimmed full-window view; it keeps the box centred and swallows touches.
class AlertView : public View
{
public:
    QWidget *box = nullptr;
    // Sizes the box's texts, margins and buttons for so many pixels a point.
    std::function<void(double)> scaleParts;
    // The view of the screen that presents the alert (a portrait canvas may be narrower
    // than the window); none: the alert's own view.
    std::function<QWidget *()> presenterView;
    // Has the keyboard when the alert shows, so what the player types goes in.
    QPointer<QWidget> firstField;

    // As deep as the notices' dim: what waits behind an alert reads as out of reach.
    AlertView() { setBackgroundColor(QColor(0, 0, 0, 128)); }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        View::resizeEvent(event);
        placeBox();
    }
    void showEvent(QShowEvent *) override
    {
        placeBox();
        if (firstField)
            firstField->setFocus(Qt::OtherFocusReason);
    }
    void mousePressEvent(QMouseEvent *) override {}

private:
    void placeBox()
    {
        if (!box)
            return;
        const double scale = PointScale::of(this);
        if (scale != m_scale && scaleParts) {
            m_scale = scale;
            scaleParts(scale);
        }
        // The box is 270 points wide, or narrower inside a narrow presenter; wrapped texts
        // take the height they need at that width.
        QRect span = rect();
        if (QWidget *presenter = presenterView ? presenterView() : nullptr; presenter && !presenter->isHidden())
            span = QRect(mapFromGlobal(presenter->mapToGlobal(QPoint(0, 0))), presenter->size()).intersected(rect());
        const int margin = qRound(16 * scale);
        const int boxWidth = qMax(qRound(160 * scale), qMin(qRound(270 * scale), span.width() - 2 * margin));
        const QSize size(boxWidth, box->hasHeightForWidth() ? box->heightForWidth(boxWidth) : box->sizeHint().height());
        box->setGeometry(QRect(QPoint(span.x() + (span.width() - size.width()) / 2, (height() - size.height()) / 2), size));
    }

    double m_scale = 0;
};

// The rounded box; a hairline rule sets the actions off from the texts and from each other.
class AlertBox : public QWidget
{
public:
    QList<QPointer<Button>> actions;
    bool sideBySide = false;
    double radius = 13;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(248, 248, 248, 245));
        painter.drawRoundedRect(rect(), radius, radius);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QColor(60, 60, 67, 72));
        int right = 0;
        for (const QPointer<Button> &action : std::as_const(actions)) {
            if (!action)
                continue;
            const QRect g = action->geometry();
            painter.drawLine(0, g.top() - 1, width(), g.top() - 1);
            right = qMax(right, g.left());
        }
        // A pair stands side by side: a rule between them, the pair's height.
        if (sideBySide && !actions.isEmpty() && actions.first()) {
            const QRect g = actions.first()->geometry();
            painter.drawLine(right - 1, g.top(), right - 1, height());
        }
    }
};

} // namespace

AlertController::AlertController(const QString &title, const QString &message, Style style)
    : m_title(title)
    , m_message(message)
    , m_style(style)
{
    // Alerts fade in over what presents them, which stays on screen.
    setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    setModalTransitionStyle(ModalTransitionStyle::CrossDissolve);
}

AlertController *AlertController::alertControllerWithTitle(const QString &title, const QString &message, Style style)
{
    return new AlertController(title, message, style);
}

void AlertController::show()
{
    auto *window = new Window;
    window->setObjectName(QStringLiteral("AlertWindow"));
    window->setWindowLevel(Window::AlertLevel);
    // Not opaque: the screens beneath are still what is shown.
    window->setOpaque(false);
    window->setRootViewController(new ViewController);
    window->setHidden(false);
    connect(this, &QObject::destroyed, window, &QObject::deleteLater);
    window->rootViewController()->presentViewController(this, true);
}

void AlertController::addAction(AlertAction action)
{
    m_actions.append(std::move(action));
}

void AlertController::addTextFieldWithConfigurationHandler(std::function<void(TextField *)> configure)
{
    auto *field = new TextField;
    field->setFrame(true);
    field->setFixedHeight(28);
    m_textFields.append(field);
    if (configure)
        configure(field);
}

QList<Button *> AlertController::actionButtons()
{
    view();
    return m_buttons;
}

bool AlertController::tapAction(const QString &title)
{
    view();
    for (int i = 0; i < m_actions.size(); ++i) {
        if (m_actions.at(i).title == title) {
            m_buttons.at(i)->click();
            return true;
        }
    }
    return false;
}

void AlertController::run(int index)
{
    const auto handler = m_actions.value(index).handler;
    dismissViewControllerAnimated(true);
    if (handler)
        handler();
}

QWidget *AlertController::loadView()
{
    auto *view = new AlertView;
    auto *box = new AlertBox;
    box->setParent(view);
    view->box = box;
    view->presenterView = [this]() -> QWidget * {
        ViewController *presenter = presentingViewController();
        return presenter && presenter->isViewLoaded() ? presenter->view() : nullptr;
    };
    m_box = box;

    // The texts stand inside the box's margins; the actions span the whole box, so each
    // title is centred in its part of the box, between the rules.
    auto *outer = new QVBoxLayout(box);
    auto *column = new QVBoxLayout;
    outer->addLayout(column);
    // Texts in points, for scaleParts.
    QList<std::pair<QPointer<QWidget>, int>> texts;
    if (!m_title.isEmpty()) {
        auto *title = new Label(m_title);
        QFont font = title->font();
        font.setBold(true);
        title->setFont(font);
        texts.append({title, 17});
        title->setAlignment(Qt::AlignCenter);
        title->setNumberOfLines(0);
        title->setObjectName(QStringLiteral("title"));
        column->addWidget(title);
    }
    if (!m_message.isEmpty()) {
        auto *message = new Label(m_message);
        QFont font = message->font();
        // A message without a title stands in the title's place and looks like one.
        font.setBold(m_title.isEmpty());
        message->setFont(font);
        texts.append({message, m_title.isEmpty() ? 17 : 13});
        message->setAlignment(Qt::AlignCenter);
        message->setNumberOfLines(0);
        message->setObjectName(QStringLiteral("message"));
        column->addWidget(message);
    }
    for (TextField *field : std::as_const(m_textFields))
        column->addWidget(field);
    const int gapIndex = outer->count();
    outer->addSpacing(24);

    // Two actions stand side by side with the cancel action on the left; more are stacked.
    const bool sideBySide = m_actions.size() == 2;
    box->sideBySide = sideBySide;
    auto *row = new QHBoxLayout;
    row->setSpacing(1);
    for (int i = 0; i < m_actions.size(); ++i) {
        const AlertAction &action = m_actions.at(i);
        auto *button = new Button;
        button->setTitle(action.title);
        button->setTitleColor(action.style == AlertAction::Style::Destructive ? QColor(255, 59, 48)
                                                                               : QColor(0, 122, 255));
        texts.append({button, 17});
        box->actions.append(button);
        connect(button, &QAbstractButton::clicked, this, [this, i] { run(i); });
        m_buttons.append(button);
        if (sideBySide) {
            if (action.style == AlertAction::Style::Cancel)
                row->insertWidget(0, button);
            else
                row->addWidget(button);
        } else {
            outer->addWidget(button);
        }
    }
    if (sideBySide)
        outer->addLayout(row);
    else
        delete row;

    // Esc takes the way back: the cancel action, else the one action that only closes the alert
    // (it has no handler), else the only action there is. Enter takes the one other action (or
    // the only one). An alert of several choices and no way back stays on Esc.
    const auto only = [this](const std::function<bool(const AlertAction &)> &which) -> qsizetype {
        qsizetype found = -1;
        for (qsizetype i = 0; i < m_actions.size(); ++i) {
            if (which(m_actions.at(i))) {
                if (found >= 0)
                    return -1;
                found = i;
            }
        }
        return found;
    };
    qsizetype back = only([](const AlertAction &a) { return a.style == AlertAction::Style::Cancel; });
    if (back < 0)
        back = only([](const AlertAction &a) { return !a.handler; });
    if (back < 0 && m_actions.size() == 1)
        back = 0;
    qsizetype enter = m_actions.size() == 1 ? 0 : -1;
    if (back >= 0 && m_actions.size() == 2)
        enter = 1 - back;
    // The action Enter takes is the one set in bold, so the look and the key agree; with no
    // such action the way back is, as the platform draws it.
    const qsizetype strong = enter >= 0 ? enter : back;
    for (qsizetype i = 0; i < m_buttons.size(); ++i) {
        QFont font = m_buttons.at(i)->font();
        font.setBold(i == strong);
        m_buttons.at(i)->setFont(font);
    }
    if (back >= 0)
        KeyFocus::setBackButton(view, m_buttons.at(back));
    if (enter >= 0)
        KeyFocus::setDefaultButton(view, m_buttons.at(enter));
    view->firstField = m_textFields.value(0);

    const QList<TextField *> fields = m_textFields;
    const QList<Button *> buttons = m_buttons;
    view->scaleParts = [outer, column, gapIndex, box, texts, fields, buttons](double scale) {
        const auto px = [scale](double points) { return qRound(points * scale); };
        outer->setContentsMargins(0, px(18), 0, 0);
        outer->setSpacing(0);
        column->setSpacing(px(6));
        // As far from the texts as the rule lies from the box's top.
        if (QSpacerItem *gap = outer->itemAt(gapIndex)->spacerItem())
            gap->changeSize(0, px(20), QSizePolicy::Minimum, QSizePolicy::Fixed);
        for (const auto &[widget, points] : texts) {
            if (!widget)
                continue;
            QFont font = widget->font();
            font.setPixelSize(px(points));
            widget->setFont(font);
        }
        column->setContentsMargins(px(16), 0, px(16), 0);
        for (TextField *field : fields)
            field->setFixedHeight(px(28));
        for (Button *button : buttons)
            button->setFixedHeight(px(44));
        box->radius = 13 * scale;
        outer->invalidate();
    };
    view->scaleParts(1);
    return view;
}
