#pragma once

#include <QWidget>

class ActivityIndicator;
class Label;

// A busy cover over a view while a request runs: it fills the view and follows its size,
// takes every touch that reaches it, and shows a spinning indicator in a dark box with an
// optional text. A view has at most one, so one hide always uncovers it.
class ModalActivityIndicator : public QWidget
{
    Q_OBJECT
public:
    // Covers view (or changes the text of the cover it has) and answers the cover.
    static ModalActivityIndicator *show(QWidget *view, const QString &text = QString());
    // Uncovers view; false when it had no cover.
    static bool hide(QWidget *view);
    // The cover over view, or nullptr.
    static ModalActivityIndicator *of(QWidget *view);

    QString text() const;
    bool isAnimating() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ModalActivityIndicator(QWidget *view);
    void setText(const QString &text);
    void layout();
    QRect boxRect() const;

    ActivityIndicator *m_indicator;
    Label *m_label;
    bool m_dismissed = false;
};
