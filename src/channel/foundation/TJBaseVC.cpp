/*
 * Gives a screen its back item, title and tap-to-end-editing background. loadView() supplies the
 * background view, viewDidLoad() installs the back item, and viewWillAppear() prepares the label
 * that setTitle() later fills. Those pieces hang on the screen's navigation item, and a click on
 * the back button runs popAction(), which clears them before leaving.
 */
#include "TJBaseVC.h"

#include "Button.h"
#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "NavigationBar.h"
#include "NavigationController.h"
#include "NavigationItem.h"
#include "TextField.h"
#include "View.h"
#include "ViewLayer.h"

#include <QMouseEvent>

namespace {
// A tap on the screen's background ends editing.
class BaseView : public View
{
public:
    using View::View;

protected:
    // Runs for presses that reach the background itself; a child that accepts the press, such as a
    // button, keeps it and editing goes on.
    void mousePressEvent(QMouseEvent *event) override
    {
        TextField::endEditing(this);
        View::mousePressEvent(event);
    }
};

Label *titleLabel(QWidget *parent, const QRect &frame)
{
    auto *label = new Label(parent);
    label->setGeometry(frame);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(Font::systemFontOfSize(20, QFont::Bold));
    label->setTextColor(Qt::black);
    return label;
}
} // namespace

TJBaseVC::TJBaseVC(QObject *parent)
    : ViewController(parent)
{
}

QWidget *TJBaseVC::loadView()
{
    return new BaseView;
}

void TJBaseVC::viewDidLoad()
{
    ViewController::viewDidLoad();
    createLeftItem();
}

// The fresh label is empty and hidden, so text set on an earlier one is not carried over. Call
// setTitle() after this method to show a title for the new appearance.
void TJBaseVC::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // A label made earlier and never shown goes; one shown belongs to the navigation item.
    if (m_titlelable && navigationItem()->titleView() != m_titlelable)
        delete m_titlelable.data();
    m_titlelable = titleLabel(view(), QRect(0, 0, 95, 30));
    m_titlelable->hide();
}

void TJBaseVC::setTitle(const QString &title)
{
    if (!m_titlelable) {
        navigationItem()->setTitleView(nullptr);
        return;
    }
    m_titlelable->setText(title);
    m_titlelable->show();
    navigationItem()->setTitleView(m_titlelable);
}

void TJBaseVC::hiddenNavBar(bool hidden)
{
    if (NavigationController *nav = navigationController())
        nav->setNavigationBarHidden(hidden);
}

void TJBaseVC::SetBarTitleViewWithTitle(const QString &title, const Image &image)
{
    auto *box = new View;
    // The parts fill the box exactly: the label starts at 25 and is 95 wide, which ends at 120.
    box->resize(120, 30);
    box->setProperty("tag", BarTitleViewTag);
    Label *label = titleLabel(box, QRect(25, 0, 95, 30));
    label->setText(title);
    auto *icon = new ImageView(image.name(), box);
    icon->setGeometry(0, 0, 20, 20);
    // The icon is 20 high, so a top of 5 puts its middle at 15, half of the box's 30.
    icon->move(0, 15 - 10); // centred on the label's middle height
    navigationItem()->setTitleView(box);
}

void TJBaseVC::createLeftItem()
{
    auto *box = new View;
    box->setGeometry(15, 0, 70, 30);
    auto *back = new Button(box);
    back->setGeometry(0, 2, 30, 25);
    back->setImage(QStringLiteral("TJSDK.bundle/TJ_nav_back"));
    back->setAccessibleName(QStringLiteral("返回"));
    connect(back, &QAbstractButton::clicked, this, [this] { popAction(); });
    navigationItem()->setLeftView(box);
}

// An empty view replaces the back item, so setLeftBtnEnabled() finds no button until
// createLeftItem() runs again.
void TJBaseVC::hiddenLeftBtn()
{
    navigationItem()->setLeftView(new View);
}

void TJBaseVC::setLeftBtnEnabled(bool enabled)
{
    if (QWidget *left = navigationItem()->leftView()) {
        for (Button *back : left->findChildren<Button *>()) {
            back->setEnabled(enabled);
            // The arrow has one picture for every state.
            if (ViewLayer *layer = ViewLayer::of(back))
                layer->setAlpha(enabled ? 1.0 : 0.3);
        }
    }
}

void TJBaseVC::popAction()
{
    hiddenLeftBtn();
    NavigationController *nav = navigationController();
    if (!nav)
        return;
    // Only a title box carrying BarTitleViewTag is taken off; a plain title label or another view
    // stays.
    QWidget *shown = nav->navigationBar()->titleView();
    if (shown && shown->property("tag").toInt() == BarTitleViewTag && nav->navigationBar()->item())
        nav->navigationBar()->item()->setTitleView(nullptr);
    if (nav->viewControllers().size() == 1)
        nav->dismissViewControllerAnimated(true);
    else
        nav->popViewControllerAnimated(true);
}

bool TJBaseVC::textField(TextField *field, int start, int length, const QString &replacement)
{
    Q_UNUSED(start);
    Q_UNUSED(length);
    // Only a replacement that is exactly one line break ends editing; pasted text such as "a\nb"
    // is let through whole.
    if (replacement == QLatin1String("\n")) {
        field->resignFirstResponder();
        return false;
    }
    return true;
}
