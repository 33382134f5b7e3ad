#pragma once

#include "NoticePalette.h"

#include <QColor>
#include <QMetaType>

// How an alert is drawn. By default in the notices' look: a cream card, its title on a
// terracotta band, a light inner rule, brown text and orange pills. A screen whose card an
// alert stands over may give it that card's look instead (AlertController::standOver), so
// the alert reads as the card's own.
struct AlertLook {
    QColor card = NoticePalette::card;
    // The band the title stands on; invalid: no band, the title stands on the card.
    QColor band = NoticePalette::band;
    // The title's colour where it stands on the card (on a band it is white).
    QColor title = NoticePalette::text;
    QColor text = NoticePalette::text;
    // The inner rule round the texts and actions; invalid: none.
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
    // Corner radius in design units.
    double radius = 12;

    bool hasBand() const { return band.isValid(); }
    bool hasRule() const { return rule.isValid(); }
};

Q_DECLARE_METATYPE(AlertLook)
