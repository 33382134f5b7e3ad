#pragma once

#include "IndexPath.h"
#include "TJSuSubNameModel.h"
#include "TableViewCell.h"

#include <functional>

class Button;
class Label;
class View;

// A row of the sub-account page: a card with the nickname, a mark on the one used last and
// a fold button that shows or hides its role, level and server.
class TJSuSuNameCell : public TableViewCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("TJSuSuNameCell");
    static constexpr double kFoldedHeight = 66;
    static constexpr double kUnfoldedHeight = 96;

    explicit TJSuSuNameCell(QWidget *parent = nullptr);

    void awakeFromNib();
    void setModel(const TJSuSubNameModel &model);
    const TJSuSubNameModel &model() const { return m_model; }
    void setIndexPath(const IndexPath &indexPath) { m_rowPath = indexPath; }
    // Asks the page to redraw the row after a fold; gets the row's index path and its record.
    void setDoRefreshBlock(std::function<void(const IndexPath &, const TJSuSubNameModel &)> block)
    {
        m_doRefreshBlock = std::move(block);
    }

    void doBtnClick();
    void setBtnIsShow(bool show);

    View *titlesView() const { return m_titlesView; }
    Label *nameL() const { return m_nameL; }
    Label *lastL() const { return m_lastL; }
    View *bgView() const { return m_bgView; }
    Button *btn() const { return m_btn; }
    Label *roleL() const { return m_roleL; }
    Label *levelL() const { return m_levelL; }
    Label *serverL() const { return m_serverL; }
    // The space under the fold button: 40 unfolded, 10 folded.
    double btnBottom() const { return m_btnBottom; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layout();

    View *m_bgView;
    Label *m_nameL;
    Label *m_lastL;
    Button *m_btn;
    View *m_titlesView;
    Label *m_roleL;
    Label *m_levelL;
    Label *m_serverL;
    double m_btnBottom = 10;
    TJSuSubNameModel m_model;
    IndexPath m_rowPath;
    std::function<void(const IndexPath &, const TJSuSubNameModel &)> m_doRefreshBlock;
};
