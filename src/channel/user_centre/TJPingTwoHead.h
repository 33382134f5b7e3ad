#pragma once

#include "TJPingContentView.h"
#include "View.h"

// The comment at the top of its reply screen: the comment row's content without the card,
// with its like button; a band under it leads to the replies.
class TJPingTwoHead : public View
{
    Q_OBJECT
public:
    explicit TJPingTwoHead(QWidget *parent = nullptr);

    void setModel(const TJPingModelRef &model) { m_content->setModel(model); }
    TJPingModelRef model() const { return m_content->model(); }
    void setMyVC(ViewController *myVC) { m_content->setMyVC(myVC); }
    void doGoodBtnClick() { m_content->doGoodBtnClick(); }
    void goToWebVc() { m_content->goToWebVc(); }

    TJPingContentView *content() const { return m_content; }
    Button *goodBtn() const { return m_content->goodBtn(); }
    Label *goodL() const { return m_content->goodL(); }
    ImageView *goodPic() const { return m_content->goodPic(); }
    View *goldView() const { return m_content->goldView(); }
    Label *goldL() const { return m_content->goldL(); }
    ImageView *goldPic() const { return m_content->goldPic(); }
    Label *showL() const { return m_content->showL(); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    TJPingContentView *m_content;
    View *m_band;
};
