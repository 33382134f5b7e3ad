/*
 * Passes the title to the base controller and paints the page white once its view has loaded.
 */
#include "TJSuTitledPage.h"

#include "View.h"

TJSuTitledPage::TJSuTitledPage(const QString &title, QObject *parent)
    : ViewController(parent)
{
    setTitle(title);
}

void TJSuTitledPage::viewDidLoad()
{
    ViewController::viewDidLoad();
    if (auto *page = qobject_cast<View *>(view()))
        page->setBackgroundColor(Qt::white);
}
