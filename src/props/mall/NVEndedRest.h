#pragma once

#include <QObject>
#include <QPointer>

class ImageView;
class Label;
class NVPropsPaneCell;

// The gold rule that closes a mall pane's ended line: the line alone in the pane's wide plate
// reads as a part that failed to load, with the rule under it as a notice laid out on purpose.
// It stands centred under the line's words and shows and hides with the line.
class NVEndedRest : public QObject
{
    Q_OBJECT
public:
    // Gives cell's ended line its rule; answers the rule.
    static ImageView *attach(NVPropsPaneCell *cell);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    NVEndedRest(Label *line, bool landscape);
    void follow();

    QPointer<Label> m_line;
    ImageView *m_rest;
    bool m_landscape;
};
