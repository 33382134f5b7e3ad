/*
 * Wraps the comment content in a reusable table row and forwards the row's calls to it. The
 * record, the like state and the badges live in the content view; the row itself adds the card and
 * its margins. The height is measured statically from a record, so it needs no row, and it has to
 * use the width the row will really get or the text will not fit.
 */
#pragma once

#include "TJPingContentView.h"
#include "TableViewCell.h"

// One comment of the comment list on a white card: author, time, badges, text, the like
// button with the count, and the reward ribbon from level 1.
class TJPingCell : public TableViewCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("TJPingCell");

    explicit TJPingCell(QWidget *parent = nullptr);

    // Width and result are in pixels and cover the whole row, card margins included.
    static double heightFor(const TJPingModel &model, double width, double scale);

    void setModel(const TJPingModelRef &model) { m_content->setModel(model); }
    TJPingModelRef model() const { return m_content->model(); }
    void setMyVC(ViewController *myVC) { m_content->setMyVC(myVC); }
    void doGoodBtnClick() { m_content->doGoodBtnClick(); }
    void goToWebVc() { m_content->goToWebVc(); }

    View *bgView() const { return m_bgView; }
    TJPingContentView *content() const { return m_content; }
    Button *goodBtn() const { return m_content->goodBtn(); }
    Label *numberL() const { return m_content->goodL(); }
    ImageView *goodIcon() const { return m_content->goodPic(); }
    View *goldView() const { return m_content->goldView(); }
    Label *goldL() const { return m_content->goldL(); }
    ImageView *goldPicView() const { return m_content->goldPic(); }
    Label *showL() const { return m_content->showL(); }
    ImageView *vipPic() const { return m_content->vipPic(); }
    ImageView *payPic() const { return m_content->payPic(); }
    double payPicLeft() const { return m_content->payPicLeft(); }

    void prepareForReuse() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    View *m_bgView;
    // A child of the card, so Qt deletes it along with the row.
    TJPingContentView *m_content;
};
