#pragma once

#include "TableViewCell.h"

#include <QVariantMap>
#include <functional>

class Button;
class Label;

// One gift pack: its name, and either its code with how to use it and "复制" (received) or
// its description and end date with "领取". Copying puts the code on the pasteboard;
// receiving asks the server for a code and, when one is given, runs doRefrsh.
class TJGiftCell : public TableViewCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("TJGiftCell");
    static constexpr double kRowHeight = 120;

    explicit TJGiftCell(QWidget *parent = nullptr);

    // Keys read: "id", "name", "status", "code", "card_context", "end_time", "excerpt".
    void setDic(const QVariantMap &dic);
    // The rule under the row; the last row has none, the card's own edge ends it.
    void setShowsRule(bool shows);
    QVariantMap dic() const { return m_dic; }
    void setDoRefrsh(std::function<void()> block) { m_doRefrsh = std::move(block); }

    // The action of btn.
    void doBtnClick();
    // A reused cell shows another pack: no receive of the last one holds it.
    void prepareForReuse() override;

    Label *nameL() const { return m_nameL; }
    Label *showL() const { return m_showL; }
    Label *timeL() const { return m_timeL; }
    Button *btn() const { return m_btn; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void receive();

    Label *m_nameL;
    Label *m_showL;
    Label *m_timeL;
    Button *m_btn;
    View *m_line;
    QVariantMap m_dic;
    std::function<void()> m_doRefrsh;
    // The pack whose receive request is on its way ("" for none).
    QString m_receiving;
};
