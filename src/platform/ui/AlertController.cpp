#include "AlertController.h"

#include "AlertLook.h"
#include "Button.h"
#include "ImageView.h"
#include "KeyFocus.h"
#include "Label.h"
#include "NVScale.h"
#include "TextBlock.h"
#include "View.h"
#include "Window.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QLabel>
#include <QHBoxLayout>
#include <functional>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QtMath>
#include <QVBoxLayout>

namespace {

// Every alert has one shape, drawn in the notices' design units: the band its title stands on,
// the inner rule, the type sizes, the pills and the room between them, so an alert and a
// notice share one type scale, one band and one pill. Over the bare window a unit is the
// window's; over a card that names itself (standOver), the card's unit, so the alert's type
// stands at the card's own sizes, in the card's colours.
// The box's width in units, where the presenter has room for it.
constexpr int kBoxWidth = 330;
// The texts' and the actions' margins inside the box, in units.
constexpr int kBoxMargin = 24;
// The title band and the title on it: the age notice's title size, with as much air over and
// under its glyphs as half their height, so the title never reads crammed in its band.
constexpr double kBandHeight = 38;
constexpr double kTitleSize = 18;
// The notices' text and pill.
constexpr double kTextSize = 16;
// Action titles are a step under the message, so the question reads before the answers.
constexpr double kActionSize = 15;
constexpr double kButtonHeight = 35;
// The inner rule's distance from the band, the sides and the foot, as the notices draw it.
constexpr double kRimGap = 10;
// From the box's rule (or its edge) to the texts' glyphs where no band stands over them, and
// from the actions to the rule at the foot: the same air above and below.
constexpr double kEdgeRoom = 16;
// A lone action is as wide as the notices' close pill.
constexpr double kLoneButtonWidth = 150;
// A wrapped message whose last line holds this many characters or fewer is set in even lines.
constexpr int kOrphan = 3;
// The box's corners, as the notices' cards round theirs.
constexpr double kRadius = 12;
// Over a card (standOver): the margin, in the card's units, the box leaves either side of
// it. Just under the card's inset of its texts (15), so the box covers its rows' labels whole
// and never cuts a glyph at its edge, while as much of the card as that allows shows round it.
constexpr double kCardMargin = 13;
// The presenter view's property naming the card its alerts stand over, and the card's
// properties holding its width in units and the look they take over it.
constexpr char kCardKey[] = "h5host_alertCard";
constexpr char kUnitsKey[] = "h5host_alertCardUnits";
constexpr char kLookKey[] = "h5host_alertLook";

// The card the alerts of the presenter's screen stand over, while it shows: named on the
// presenter's view or on the view of a screen inside it (a navigation's top page).
QWidget *shownCard(const QWidget *presenter)
{
    if (!presenter)
        return nullptr;
    QList<const QWidget *> views{presenter};
    for (const QWidget *view : presenter->findChildren<QWidget *>())
        views.append(view);
    for (const QWidget *view : std::as_const(views)) {
        auto *card = qobject_cast<QWidget *>(view->property(kCardKey).value<QObject *>());
        if (card && card->isVisible() && !card->size().isEmpty())
            return card;
    }
    return nullptr;
}

// The bands, in view's coordinates, that the texts and pictures shown on card take up: a
// label's lines (centred in it, as labels set them), a button's title line, a picture whole.
QList<std::pair<int, int>> textBands(const QWidget *card, const QWidget *view)
{
    QList<std::pair<int, int>> bands;
    for (const QWidget *part : card->findChildren<QWidget *>()) {
        const auto *label = qobject_cast<const QLabel *>(part);
        const auto *button = qobject_cast<const QAbstractButton *>(part);
        const bool picture = qobject_cast<const ImageView *>(part);
        if ((!label && !button && !picture) || !part->isVisible())
            continue;
        if (label && label->text().isEmpty())
            continue;
        const int lines = picture ? part->height()
            : label && label->hasHeightForWidth() ? label->heightForWidth(label->width())
                                                  : QFontMetrics(part->font()).height();
        const int high = qMin(part->height(), lines);
        const int middle = part->mapTo(view->window(), part->rect().center()).y()
            - view->mapTo(view->window(), QPoint(0, 0)).y();
        bands.append({middle - high / 2, middle + high / 2});
    }
    return bands;
}

// The top nearest wanted for a box so high whose edges cross none of the bands, inside
// [least, most]; wanted itself when no such top is near.
int topClearOf(const QList<std::pair<int, int>> &bands, int wanted, int height, int gap, int least, int most)
{
    const auto crosses = [&](int top) {
        return std::any_of(bands.cbegin(), bands.cend(), [&](const std::pair<int, int> &band) {
            return (band.first - gap < top && top < band.second + gap)
                || (band.first - gap < top + height && top + height < band.second + gap);
        });
    };
    QList<int> tops{wanted};
    for (const auto &[upper, lower] : bands)
        tops << lower + gap << upper - gap - height << lower + gap - height << upper - gap;
    int best = wanted;
    int bestShift = -1;
    for (int top : std::as_const(tops)) {
        if (top < least || top > most || crosses(top))
            continue;
        const int shift = qAbs(top - wanted);
        if (bestShift < 0 || shift < bestShift) {
            best = top;
            bestShift = shift;
        }
    }
    return best;
}

// The dimmed full-window view; it keeps the box centred and swallows touches.
class AlertView : public View
{
public:
    QWidget *box = nullptr;
    // Sizes and dresses the box's texts, margins and buttons for so many pixels a unit, a box
    // so wide and a look.
    std::function<void(double, int, const AlertLook &)> scaleParts;
    // The view of the screen that presents the alert (a portrait canvas may be narrower
    // than the window); none: the alert's own view.
    std::function<QWidget *()> presenterView;
    // Has the keyboard when the alert shows, so what the player types goes in.
    QPointer<QWidget> firstField;

    // As deep as the notices' dim: what waits behind an alert reads as out of reach.
    AlertView() { setBackgroundColor(QColor(0, 0, 0, 128)); }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        View::resizeEvent(event);
        placeBox();
    }
    void showEvent(QShowEvent *) override
    {
        placeBox();
        if (firstField)
            firstField->setFocus(Qt::OtherFocusReason);
    }
    void mousePressEvent(QMouseEvent *) override {}

private:
    void placeBox()
    {
        if (!box)
            return;
        // The box stands in the middle of the presenter's view (a portrait canvas may be
        // narrower than the window), at that view's scale, kBoxWidth units wide or narrower
        // inside a narrow presenter; wrapped texts take the height they need at that width.
        QRect span = rect();
        QWidget *presenter = presenterView ? presenterView() : nullptr;
        if (presenter && !presenter->isHidden())
            span = QRect(mapFromGlobal(presenter->mapToGlobal(QPoint(0, 0))), presenter->size()).intersected(rect());
        if (span.isEmpty())
            return;
        double scale = NVScaleFor(span.size());
        const QWidget *card = presenter && !presenter->isHidden() ? shownCard(presenter) : nullptr;
        int boxWidth = 0;
        if (card) {
            // At the card's unit, as wide as the card less its margin: its type matches the card's.
            const double units = card->property(kUnitsKey).toDouble();
            if (units > 0)
                scale = card->width() / units;
            boxWidth = card->width() - 2 * qRound(kCardMargin * scale);
        } else {
            const int margin = qRound(16 * scale);
            boxWidth = qMax(qRound(160 * scale), qMin(qRound(kBoxWidth * scale), span.width() - 2 * margin));
        }
        // Over a white card a lighter, cooler dim: the full one washes the card to a flat grey.
        const QColor dim = card ? QColor(16, 20, 32, 92) : QColor(0, 0, 0, 128);
        if (backgroundColor() != dim)
            setBackgroundColor(dim);
        if ((scale != m_scale || boxWidth != m_width || card != m_card || !m_dressed) && scaleParts) {
            m_scale = scale;
            m_width = boxWidth;
            m_card = card;
            m_dressed = true;
            const QVariant look = card ? card->property(kLookKey) : QVariant();
            scaleParts(scale, boxWidth, look.isValid() ? look.value<AlertLook>() : AlertLook());
        }
        const QSize size(boxWidth, box->hasHeightForWidth() ? box->heightForWidth(boxWidth) : box->sizeHint().height());
        int top = (height() - size.height()) / 2;
        // Over a card, the box's edges fall between the card's texts, never through a line of
        // them: what the box covers it covers whole.
        if (card)
            top = topClearOf(textBands(card, this), top, size.height(), qRound(4 * scale), 0,
                             height() - size.height());
        // Centred on the card it stands over, else on the presenter.
        const int middle = card ? mapFromGlobal(card->mapToGlobal(QPoint(card->width() / 2, 0))).x()
                                : span.x() + span.width() / 2;
        box->setGeometry(QRect(QPoint(middle - size.width() / 2, top), size));
    }

    double m_scale = 0;
    int m_width = 0;
    const QWidget *m_card = nullptr;
    bool m_dressed = false;
};

// The box in its look: by default the notices' cream card, its title on a terracotta band
// across the top, an inner rule round the rest; the actions as pills under the texts; no
// outer rim, as the notices. Without a title the rule runs round the whole box.
class AlertBox : public QWidget
{
public:
    AlertLook look;
    // The text on the band; none: no band.
    QPointer<QWidget> bandText;
    // Room under the band's text, to the band's foot.
    int bandFoot = 0;
    double radius = 10;
    // The inner rule's distance from the band, the sides and the foot, and its weight, as the
    // notices draw theirs; none at 0.
    double ruleGap = 0;
    double ruleWidth = 1;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath card;
        card.addRoundedRect(QRectF(rect()), radius, radius);
        painter.fillPath(card, look.card);
        int bandBottom = 0;
        if (bandText && !bandText->isHidden()) {
            painter.save();
            painter.setClipPath(card);
            bandBottom = bandText->geometry().bottom() + 1 + bandFoot;
            painter.fillRect(QRect(0, 0, width(), bandBottom), look.band);
            painter.restore();
        }
        if (ruleGap > 0) {
            const QRectF rule = QRectF(rect()).adjusted(ruleGap, bandBottom + ruleGap, -ruleGap, -ruleGap);
            painter.setPen(QPen(look.rule, ruleWidth));
            painter.setBrush(Qt::NoBrush);
            const double half = ruleWidth / 2;
            painter.drawRoundedRect(rule.adjusted(half, half, -half, -half), radius * 0.66, radius * 0.66);
        }
    }
};

// An action as a pill, as the payment notice draws its two: the one Enter takes filled in the
// look's accent under white, the others outlined on the card, their rim and title in the
// look's quiet colour. A destructive one is outlined too, in the look's destructive colour: a
// filled red pill would weigh as much as the filled action beside it.
void dressAction(Button *button, AlertAction::Style style, bool strong, double scale, const AlertLook &look)
{
    const double height = button->height() > 0 ? button->height() : kButtonHeight * scale;
    button->setCornerRadius(height / 2);
    const bool destructive = style == AlertAction::Style::Destructive;
    const bool filled = strong && !destructive;
    button->setBackgroundColor(filled ? look.accent : look.card);
    button->setBorder(1.5 * scale, destructive ? look.destructiveRim : filled ? look.accentRim : look.quietRim);
    button->setTitleColor(filled ? QColor(Qt::white) : destructive ? look.destructive : look.quiet);
}

// The blank a text's last glyph leaves at the line's end (the right half of "。", "，"), in
// pixels; 0 for a glyph whose ink reaches near its end.
int trailingBlank(const QString &text, const QFont &font)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    const QFontMetricsF metrics(font);
    const QString last = trimmed.right(1);
    const qreal advance = metrics.horizontalAdvance(last);
    const qreal blank = advance - metrics.tightBoundingRect(last).right();
    return blank > advance / 4 ? qRound(blank) : 0;
}

// How far down a label of this height the middle of its text's glyphs stands, its line centred
// in the label.
double inkMiddle(const Label *label, int height)
{
    const QFontMetricsF metrics(label->font());
    const QRectF ink = metrics.tightBoundingRect(label->text());
    if (ink.isEmpty())
        return height / 2.0;
    return height / 2.0 - metrics.height() / 2 + metrics.ascent() + ink.center().y();
}

// How far below a one-line label's top its text's glyphs begin, in pixels; none without a label.
int inkOver(const Label *label)
{
    if (!label)
        return 0;
    const QFontMetricsF metrics(label->font());
    const QRectF ink = metrics.tightBoundingRect(label->text());
    return ink.isEmpty() ? 0 : qMax(0, qRound(metrics.ascent() + ink.top()));
}

} // namespace

AlertController::AlertController(const QString &title, const QString &message, Style style)
    : m_title(title)
    , m_message(message)
    , m_style(style)
{
    // Alerts fade in over what presents them, which stays on screen.
    setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    setModalTransitionStyle(ModalTransitionStyle::CrossDissolve);
}

AlertController *AlertController::alertControllerWithTitle(const QString &title, const QString &message, Style style)
{
    return new AlertController(title, message, style);
}

void AlertController::show()
{
    auto *window = new Window;
    window->setObjectName(QStringLiteral("AlertWindow"));
    window->setWindowLevel(Window::AlertLevel);
    // Not opaque: the screens beneath are still what is shown.
    window->setOpaque(false);
    window->setRootViewController(new ViewController);
    window->setHidden(false);
    connect(this, &QObject::destroyed, window, &QObject::deleteLater);
    window->rootViewController()->presentViewController(this, true);
}

void AlertController::standOver(QWidget *presenterView, QWidget *card, double cardUnits,
                                const std::optional<AlertLook> &look)
{
    presenterView->setProperty(kCardKey, QVariant::fromValue<QObject *>(card));
    card->setProperty(kUnitsKey, cardUnits);
    card->setProperty(kLookKey, look ? QVariant::fromValue(*look) : QVariant());
    // A card that goes takes its mark with it.
    QPointer<QWidget> view(presenterView);
    connect(card, &QObject::destroyed, presenterView, [view] {
        if (view)
            view->setProperty(kCardKey, QVariant());
    });
}

void AlertController::addAction(AlertAction action)
{
    m_actions.append(std::move(action));
}

void AlertController::addTextFieldWithConfigurationHandler(std::function<void(TextField *)> configure)
{
    auto *field = new TextField;
    field->setFrame(true);
    field->setFixedHeight(28);
    m_textFields.append(field);
    if (configure)
        configure(field);
}

QList<Button *> AlertController::actionButtons()
{
    view();
    return m_buttons;
}

bool AlertController::tapAction(const QString &title)
{
    view();
    for (int i = 0; i < m_actions.size(); ++i) {
        if (m_actions.at(i).title == title) {
            m_buttons.at(i)->click();
            return true;
        }
    }
    return false;
}

void AlertController::run(int index)
{
    const auto handler = m_actions.value(index).handler;
    dismissViewControllerAnimated(true);
    if (handler)
        handler();
}

QWidget *AlertController::loadView()
{
    auto *view = new AlertView;
    auto *box = new AlertBox;
    box->setParent(view);
    view->box = box;
    view->presenterView = [this]() -> QWidget * {
        ViewController *presenter = presentingViewController();
        return presenter && presenter->isViewLoaded() ? presenter->view() : nullptr;
    };
    m_box = box;

    // The title leads (on the band, in a look that has one), the message and the fields follow
    // inside the box's margins; the actions stand as pills under the texts, inside the same
    // margins.
    auto *outer = new QVBoxLayout(box);
    auto *column = new QVBoxLayout;
    outer->addLayout(column);
    // The texts under the title, each in a row whose side margins narrow it to even lines.
    struct Body {
        QPointer<Label> label;
        QHBoxLayout *line;
        QString text;
    };
    QList<Body> bodies;
    const auto textLabel = [](const QString &text, const char *name) {
        auto *label = new Label(text);
        label->setAlignment(Qt::AlignCenter);
        label->setNumberOfLines(0);
        label->setObjectName(QLatin1String(name));
        return label;
    };
    QPointer<Label> title;
    // The room under the title, sized in scaleParts.
    int titleGapIndex = -1;
    if (!m_title.isEmpty()) {
        title = textLabel(m_title, "title");
        QFont font = title->font();
        font.setBold(true);
        title->setFont(font);
        column->addWidget(title);
        column->addSpacing(0);
        titleGapIndex = column->count() - 1;
    }
    if (!m_message.isEmpty()) {
        Label *label = textLabel(m_message, "message");
        auto *line = new QHBoxLayout;
        line->addWidget(label);
        column->addLayout(line);
        bodies.append({label, line, m_message});
    }
    for (TextField *field : std::as_const(m_textFields))
        column->addWidget(field);
    const int gapIndex = outer->count();
    outer->addSpacing(20);

    // Two actions stand side by side with the cancel action on the left; more are stacked.
    const bool sideBySide = m_actions.size() == 2;
    QBoxLayout *row = sideBySide ? static_cast<QBoxLayout *>(new QHBoxLayout) : new QVBoxLayout;
    outer->addLayout(row);
    QList<AlertAction::Style> styles;
    for (int i = 0; i < m_actions.size(); ++i) {
        const AlertAction &action = m_actions.at(i);
        auto *button = new Button;
        button->setTitle(action.title);
        styles.append(action.style);
        connect(button, &QAbstractButton::clicked, this, [this, i] { run(i); });
        m_buttons.append(button);
        if (sideBySide && action.style == AlertAction::Style::Cancel)
            row->insertWidget(0, button);
        else
            row->addWidget(button, 0, m_actions.size() == 1 ? Qt::AlignHCenter : Qt::Alignment());
    }

    // Esc takes the way back: the cancel action, else the one action that only closes the alert
    // (it has no handler), else the only action there is. Enter takes the one other action (or
    // the only one). An alert of several choices and no way back stays on Esc.
    const auto only = [this](const std::function<bool(const AlertAction &)> &which) -> qsizetype {
        qsizetype found = -1;
        for (qsizetype i = 0; i < m_actions.size(); ++i) {
            if (which(m_actions.at(i))) {
                if (found >= 0)
                    return -1;
                found = i;
            }
        }
        return found;
    };
    qsizetype back = only([](const AlertAction &a) { return a.style == AlertAction::Style::Cancel; });
    if (back < 0)
        back = only([](const AlertAction &a) { return !a.handler; });
    if (back < 0 && m_actions.size() == 1)
        back = 0;
    qsizetype enter = m_actions.size() == 1 ? 0 : -1;
    if (back >= 0 && m_actions.size() == 2)
        enter = 1 - back;
    // The action Enter takes is the filled one, so the look and the key agree; with no such
    // action the way back is. All titles share the notices' pill weight: the fill alone tells
    // them apart.
    const qsizetype strong = enter >= 0 ? enter : back;
    for (Button *button : std::as_const(m_buttons)) {
        QFont font = button->font();
        font.setWeight(QFont::Medium);
        button->setFont(font);
    }
    if (back >= 0)
        KeyFocus::setBackButton(view, m_buttons.at(back));
    if (enter >= 0)
        KeyFocus::setDefaultButton(view, m_buttons.at(enter));
    view->firstField = m_textFields.value(0);

    const QList<TextField *> fields = m_textFields;
    const QList<Button *> buttons = m_buttons;
    view->scaleParts = [outer, column, row, gapIndex, titleGapIndex, box, title, bodies, fields, buttons, styles,
                        strong](double scale, int boxWidth, const AlertLook &look) {
        const auto px = [scale](double units) { return qRound(units * scale); };
        const auto setPixels = [](QWidget *widget, int pixels) {
            QFont font = widget->font();
            font.setPixelSize(pixels);
            widget->setFont(font);
        };
        box->look = look;
        // A title stands on the look's band; without a title the box is the card alone (an
        // empty band would read as a title bar waiting for its title).
        const bool band = !title.isNull();
        box->bandText = band ? title.data() : nullptr;
        if (title) {
            setPixels(title, px(kTitleSize));
            title->setTextColor(Qt::white);
        }
        for (const Body &body : bodies) {
            if (!body.label)
                continue;
            setPixels(body.label, px(kTextSize));
            body.label->setTextColor(look.text);
        }
        for (Button *button : buttons)
            setPixels(button, px(kActionSize));
        // The title's glyphs, not its line, stand in the band's middle: the face's Chinese
        // glyphs sit low in their line. A title of several lines keeps as much room under it
        // as over it.
        const int bandLine = band ? qMax(0, title->sizeHint().height()) : 0;
        const int bandTop = band ? qMax(px(4), qRound(px(kBandHeight) / 2.0 - inkMiddle(title, bandLine))) : 0;
        box->bandFoot = band ? qMax(bandTop, px(kBandHeight) - bandTop - bandLine) : 0;
        box->ruleGap = look.rule.alpha() > 0 ? px(kRimGap) : 0;
        box->ruleWidth = qMax(1.0, 1.5 * scale);
        // Without a band the first text's glyphs, not its line, keep the foot's room from the
        // rule: the line's leading over them counts towards it.
        const Label *first = bodies.isEmpty() ? nullptr : bodies.first().label.data();
        const int top = band ? bandTop : qMax(px(kRimGap + 4), px(kEdgeRoom + kRimGap) - inkOver(first));
        outer->setContentsMargins(0, top, 0, px(kEdgeRoom + kRimGap));
        outer->setSpacing(0);
        column->setSpacing(px(8));
        // Under the title, room before the texts or fields (past the band's foot where it has
        // one); an alert of its title alone goes straight on to its actions.
        if (titleGapIndex >= 0) {
            const bool more = !bodies.isEmpty() || !fields.isEmpty();
            const int room = box->bandFoot + (more ? px(16) : 0);
            if (QSpacerItem *gap = column->itemAt(titleGapIndex)->spacerItem())
                gap->changeSize(0, room, QSizePolicy::Minimum, QSizePolicy::Fixed);
        }
        if (QSpacerItem *gap = outer->itemAt(gapIndex)->spacerItem())
            gap->changeSize(0, px(20), QSizePolicy::Minimum, QSizePolicy::Fixed);
        column->setContentsMargins(px(kBoxMargin), 0, px(kBoxMargin), 0);
        // A message wraps at the box's full text width; only a last line of a few characters
        // has the lines evened, so none is left alone on its line.
        const int full = boxWidth - 2 * px(kBoxMargin);
        for (const Body &body : bodies) {
            if (!body.label)
                continue;
            const TextBlock laid(AttributedText(body.text), body.label->font(), full);
            const QStringList lines = laid.lineTexts();
            const bool orphan = lines.size() > 1 && lines.last().trimmed().size() <= kOrphan;
            const int width = orphan ? qCeil(TextBlock::balancedWidth(body.text, body.label->font(), full)) : full;
            const int side = qMax(0, (full - width) / 2);
            // A line that ends in a full-width stop or comma has the empty half of that glyph at
            // its end; centred as set, its ink would lean left. One line is moved right by half
            // that blank, so its ink stands in the middle.
            const int blank = lines.size() == 1 ? trailingBlank(body.text, body.label->font()) : 0;
            body.line->setContentsMargins(side + blank, 0, side, 0);
        }
        row->setContentsMargins(px(kBoxMargin), 0, px(kBoxMargin), 0);
        row->setSpacing(px(12));
        // Fields as the message is set: its size, in white boxes ruled in the look, the text
        // clear of the rule.
        for (TextField *field : fields) {
            field->setFixedHeight(px(36));
            QFont font = field->font();
            font.setPixelSize(px(15));
            field->setFont(font);
            field->setTextMargins(px(10), 0, px(10), 0);
            field->setStyleSheet(QStringLiteral("QLineEdit { background: white; color: %1; border: %2px solid %3; "
                                                "border-radius: %4px; }")
                                     .arg(look.text.name(), QString::number(qMax(1, px(1))), look.fieldRim.name(),
                                          QString::number(px(6))));
        }
        for (qsizetype i = 0; i < buttons.size(); ++i) {
            buttons.at(i)->setFixedHeight(px(kButtonHeight));
            if (buttons.size() == 1)
                buttons.at(i)->setFixedWidth(qMin(px(kLoneButtonWidth), full));
            dressAction(buttons.at(i), styles.at(i), i == strong, scale, look);
        }
        box->radius = kRadius * scale;
        box->update();
        outer->invalidate();
    };
    view->scaleParts(1, kBoxWidth, AlertLook());
    return view;
}
