#include "AlertController.h"

#include "Button.h"
#include "Label.h"
#include "View.h"
#include "Window.h"

#include <QHBoxLayout>
#include <functional>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The dimmed full-window view; it keeps the box centred and swallows touches.
class AlertView : public View
{
public:
    QWidget *box = nullptr;
    // The view of the screen that presents the alert (a portrait canvas may be narrower
    // than the window); none: the alert's own view.
    std::function<QWidget *()> presenterView;

    AlertView() { setBackgroundColor(QColor(0, 0, 0, 102)); }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        View::resizeEvent(event);
        placeBox();
    }
    void showEvent(QShowEvent *) override { placeBox(); }
    void mousePressEvent(QMouseEvent *) override {}

private:
    void placeBox()
    {
        if (!box)
            return;
        // The box is 270 wide, or narrower inside a narrow presenter; wrapped texts take the
        // height they need at that width.
        QRect span = rect();
        if (QWidget *presenter = presenterView ? presenterView() : nullptr; presenter && !presenter->isHidden())
            span = QRect(mapFromGlobal(presenter->mapToGlobal(QPoint(0, 0))), presenter->size()).intersected(rect());
        const int boxWidth = qMax(160, qMin(270, span.width() - 2 * 16));
        const QSize size(boxWidth, box->hasHeightForWidth() ? box->heightForWidth(boxWidth) : box->sizeHint().height());
        box->setGeometry(QRect(QPoint(span.x() + (span.width() - size.width()) / 2, (height() - size.height()) / 2), size));
    }
};

class AlertBox : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(248, 248, 248, 245));
        painter.drawRoundedRect(rect(), 13, 13);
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

    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(16, 18, 16, 0);
    column->setSpacing(6);
    if (!m_title.isEmpty()) {
        auto *title = new Label(m_title);
        QFont font = title->font();
        font.setBold(true);
        font.setPixelSize(17);
        title->setFont(font);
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
        font.setPixelSize(m_title.isEmpty() ? 17 : 13);
        message->setFont(font);
        message->setAlignment(Qt::AlignCenter);
        message->setNumberOfLines(0);
        message->setObjectName(QStringLiteral("message"));
        column->addWidget(message);
    }
    for (TextField *field : std::as_const(m_textFields))
        column->addWidget(field);
    column->addSpacing(12);

    // Two actions stand side by side with the cancel action on the left; more are stacked.
    const bool sideBySide = m_actions.size() == 2;
    auto *row = new QHBoxLayout;
    row->setSpacing(1);
    for (int i = 0; i < m_actions.size(); ++i) {
        const AlertAction &action = m_actions.at(i);
        auto *button = new Button;
        button->setTitle(action.title);
        button->setTitleColor(action.style == AlertAction::Style::Destructive ? QColor(255, 59, 48)
                                                                               : QColor(0, 122, 255));
        QFont font = button->font();
        font.setPixelSize(17);
        font.setBold(action.style == AlertAction::Style::Cancel);
        button->setFont(font);
        button->setFixedHeight(44);
        connect(button, &QAbstractButton::clicked, this, [this, i] { run(i); });
        m_buttons.append(button);
        if (sideBySide) {
            if (action.style == AlertAction::Style::Cancel)
                row->insertWidget(0, button);
            else
                row->addWidget(button);
        } else {
            column->addWidget(button);
        }
    }
    if (sideBySide)
        column->addLayout(row);
    else
        delete row;
    return view;
}
