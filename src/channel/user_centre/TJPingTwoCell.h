#pragma once

#include "TJPingContentView.h"
#include "TableViewCell.h"

// One reply on the reply screen: author, time, badges and text; no like, no ribbon.
class TJPingTwoCell : public TableViewCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("TJPingTwoCell");
    // The replies' grey, set apart from the comment above them.
    static inline const QColor kBackground = QColor(0xf7, 0xf7, 0xfa);

    explicit TJPingTwoCell(QWidget *parent = nullptr);

    static double heightFor(const TJPingModel &model, double width, double scale);

    void setModel(const TJPingModelRef &model) { m_content->setModel(model); }
    TJPingModelRef model() const { return m_content->model(); }
    void setMyVC(ViewController *myVC) { m_content->setMyVC(myVC); }
    void goToWebVc() { m_content->goToWebVc(); }

    TJPingContentView *content() const { return m_content; }
    Label *showL() const { return m_content->showL(); }
    ImageView *vipPic() const { return m_content->vipPic(); }
    ImageView *payPic() const { return m_content->payPic(); }
    double payPicLeft() const { return m_content->payPicLeft(); }

    void prepareForReuse() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    TJPingContentView *m_content;
    View *m_line;
};
