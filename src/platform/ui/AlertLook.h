#pragma once

#include "NoticePalette.h"

#include <QColor>
#include <QMetaType>

// The colours an alert is drawn in. Every alert has one shape (corners, title band, inner
// rule, type sizes, pills and spacing); only its colours change. By default the notices'
// colours: a cream card, its title on a terracotta band, a light inner rule, brown text and
// orange pills. A screen whose card an alert stands over may give it that card's colours
// instead (AlertController::standOver), so the alert reads as the card's own.
struct AlertLook {
    QColor card = NoticePalette::card;
    // The band a title stands on (its title is white).
    QColor band = NoticePalette::band;
    QColor text = NoticePalette::text;
    // The inner rule round the texts and actions; none when clear (an alert over a card, whose
    // own edge is frame enough).
    QColor rule = NoticePalette::rim;
    // The filled action (the one Enter takes) and the rim of every action.
    QColor accent = NoticePalette::button;
    QColor accentRim = NoticePalette::buttonRim;
    // An outlined action's title and rim.
    QColor quiet = NoticePalette::button;
    QColor quietRim = NoticePalette::buttonRim;
    // An outlined destructive action's title and rim.
    QColor destructive = QColor(0xc8, 0x3a, 0x2e);
    QColor destructiveRim = QColor(0xc8, 0x3a, 0x2e);
    QColor fieldRim = NoticePalette::rim.darker(110);
};

Q_DECLARE_METATYPE(AlertLook)
