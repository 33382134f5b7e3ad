#pragma once

#include "Image.h"
#include "Label.h"
#include "ViewController.h"

#include <QPointer>

class TextField;

// The base of the channel SDK's screens: the SDK's back item, a bold black title label and
// an image-and-text title view in the navigation bar.
class TJBaseVC : public ViewController
{
    Q_OBJECT
public:
    explicit TJBaseVC(QObject *parent = nullptr);

    // Made afresh in every viewWillAppear(); nullptr before the first.
    Label *titlelable() const { return m_titlelable; }
    // Writes into the current title label and makes it the title view; before the first
    // viewWillAppear() there is no label and the title view is cleared.
    void setTitle(const QString &title);
    void hiddenNavBar(bool hidden);
    void SetBarTitleViewWithTitle(const QString &title, const Image &image);
    void createLeftItem();
    void hiddenLeftBtn();
    // Greys the back item out (or back in) while the screen must not be left.
    void setLeftBtnEnabled(bool enabled);
    // Dismisses the navigation controller when this is its only screen, else pops.
    virtual void popAction();

    // A return key ends editing of the field instead of going into it.
    bool textField(TextField *field, int start, int length, const QString &replacement);

    void viewWillAppear(bool animated) override;

    // The tag of the image-and-text title view.
    static constexpr int BarTitleViewTag = 10001;

protected:
    QWidget *loadView() override;
    void viewDidLoad() override;

private:
    QPointer<Label> m_titlelable;
};
