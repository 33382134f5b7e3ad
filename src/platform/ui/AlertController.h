#pragma once

#include "AlertLook.h"
#include "TextField.h"
#include "ViewController.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class Button;
class Label;
class QVBoxLayout;

// One button of an alert. The handler runs after the alert has been dismissed.
struct AlertAction {
    enum class Style { Default, Cancel, Destructive };
    QString title;
    Style style = Style::Default;
    std::function<void()> handler;
};

// A modal alert: title, message, text fields and action buttons over a dimmed window.
// Present it with presentViewController(); any action dismisses it.
class AlertController : public ViewController
{
    Q_OBJECT
public:
    enum class Style { Alert, ActionSheet };

    static AlertController *alertControllerWithTitle(const QString &title, const QString &message,
                                                     Style style = Style::Alert);

    // Presents the alert in a window of its own, above every window of the application (those
    // opened later too), whatever screen is shown; the window goes with the alert.
    void show();

    // Alerts presented by the screen whose view is presenterView stand over card while it
    // shows (a form on a dim): drawn at the card's unit (the card is cardUnits wide), their
    // box at most a share of the card's width, so an alert never dwarfs the card it asks
    // about and its type matches the card's; with a look, in the card's colours, so the alert
    // reads as the card's own.
    static void standOver(QWidget *presenterView, QWidget *card, double cardUnits,
                          const std::optional<AlertLook> &look = {});

    void addAction(AlertAction action);
    void addTextFieldWithConfigurationHandler(std::function<void(TextField *)> configure = {});

    QString title() const { return m_title; }
    QString message() const { return m_message; }
    Style preferredStyle() const { return m_style; }
    QList<AlertAction> actions() const { return m_actions; }
    QList<TextField *> textFields() const { return m_textFields; }
    // The button of each action, in the order of actions(); made with the view.
    QList<Button *> actionButtons();
    // Does what a tap on the button of the action with this title does; false when none.
    bool tapAction(const QString &title);

protected:
    QWidget *loadView() override;

private:
    AlertController(const QString &title, const QString &message, Style style);
    void run(int index);

    QString m_title;
    QString m_message;
    Style m_style;
    QList<AlertAction> m_actions;
    QList<TextField *> m_textFields;
    QList<Button *> m_buttons;
    QWidget *m_box = nullptr;
};
