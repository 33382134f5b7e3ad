#pragma once

#include "LayoutCheck.h"

#include <QList>

// The findings of the gallery's layout check that do not fail it.
namespace LayoutFindings {

// Overlaps and cuts the screens keep by design, each with what keeps it.
const QList<LayoutCheck::Entry> &allowed();
// Faults seen and being mended, each naming its fault; an entry goes once its mend is in.
const QList<LayoutCheck::Entry> &known();

} // namespace LayoutFindings
