#pragma once

#include "Button.h"
#include "EdgeInsets.h"
#include "SystemColor.h"
#include "ViewMixin.h"

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QPointer>
#include <QSizeF>

class ImageView;
class Label;
class View;

// A drop-down selection menu: a title with an arrow; a tap opens the options below it (the
// arrow turns over), a tap on an option closes the list, shows the option's title and tells
// the delegate, a tap anywhere else closes it. The options come from a data source each time
// the list opens. The open list lies on the menu's window, above the views that follow the
// menu, and closes when the menu is hidden or goes. It is a card a little below the menu, its
// caret pointing at the arrow, over a dim of the whole screen it blocks; the option the title
// shows is marked in the check colour, where one is set.
class DropDownMenu : public ViewMixin<QAbstractButton>
{
    Q_OBJECT
public:
    class DataSource
    {
    public:
        virtual ~DataSource() = default;
        virtual int numberOfOptionsInMenu(DropDownMenu *menu) = 0;
        virtual QString titleForOption(DropDownMenu *menu, int index) = 0;
        virtual double heightForOption(DropDownMenu *menu, int index);
    };
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void menuDidSelectOption(DropDownMenu *menu, int index) = 0;
    };

    explicit DropDownMenu(QWidget *parent = nullptr);
    ~DropDownMenu() override;

    // Not owned; both must outlive the menu or be cleared.
    void setDataSource(DataSource *dataSource) { m_dataSource = dataSource; }
    void setDelegate(Delegate *delegate) { m_delegate = delegate; }

    void setTitle(const QString &title);
    QString title() const;
    void setTitleFont(const QFont &font);
    void setTitleColor(const QColor &color);
    void setTitleAlignment(Qt::Alignment alignment);
    // Room kept around the title inside the menu (the arrow takes its own room at the right).
    void setTitleInsets(const EdgeInsets &insets);
    // The arrow at the right edge, pointing down while closed and up while open.
    void setArrowImage(const QString &name, const QSizeF &size);

    void setOptionFont(const QFont &font) { m_optionFont = font; }
    void setOptionTextColor(const QColor &color) { m_optionTextColor = color; }
    void setOptionBackgroundColor(const QColor &color) { m_optionBackground = color; }
    // Option titles are centred.
    // The lines between options.
    void setSeparatorColor(const QColor &color) { m_separatorColor = color; }
    // The chosen option's title and check mark; none is marked while this is unset.
    void setCheckColor(const QColor &color) { m_checkColor = color; }

    bool isOpen() const { return m_backdrop; }
    void open();
    void close();

    Label *titleLabel() const { return m_titleL; }
    ImageView *arrowView() const { return m_arrow; }
    // The arrow's turn in degrees: 0 closed, 180 open (in between while turning).
    double arrowAngle() const { return m_angle; }
    // The open list's option buttons, top to bottom; empty while closed.
    QList<Button *> optionButtons() const;
    // The option of the open list marked as the one the title shows; -1 for none.
    int markedOption() const { return m_marked; }

    static constexpr double kDefaultOptionHeight = 30;
    static constexpr qint64 kAnimationMs = 250;
    // The open list's card: its border, its corners, and the room its caret takes between the
    // menu and the card.
    static constexpr double kCardBorder = 1;
    static constexpr double kCardRadius = 6;
    static constexpr double kCaretHeight = 6;

protected:
    void paintContent(QPaintEvent *) override {}
    void resizeEvent(QResizeEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void layoutContent();
    void turnArrow(double to);
    void setArrowAngle(double angle);
    void choose(int index, const QString &title);

    Label *m_titleL;
    ImageView *m_arrow;
    EdgeInsets m_titleInsets;
    QSizeF m_arrowSize{15, 15};
    double m_angle = 0;
    QFont m_optionFont;
    QColor m_optionTextColor = SystemColor::darkGray;
    QColor m_optionBackground = Qt::white;
    QColor m_separatorColor = QColor(240, 240, 240);
    QColor m_checkColor;
    int m_marked = -1;
    DataSource *m_dataSource = nullptr;
    Delegate *m_delegate = nullptr;
    // While open: a clear button over the window that closes the list, with the list on it.
    QPointer<Button> m_backdrop;
    QPointer<View> m_list;
};
