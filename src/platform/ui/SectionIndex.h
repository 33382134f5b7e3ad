#pragma once

#include "IndexPath.h"

#include <vector>

// The items of a list or grid numbered straight through its sections, and back: flat
// numbers for arrays of positions, index paths for the data source.
class SectionIndex
{
public:
    void clear();
    void appendSection(int count);

    int sectionCount() const { return int(m_starts.size()); }
    int itemCount() const { return m_count; }
    // 0 for a section that does not exist.
    int countInSection(int section) const;
    // -1 for a path outside the items.
    int flatIndex(const IndexPath &indexPath) const;
    // An invalid path for a number outside the items.
    IndexPath pathOf(int flat) const;

private:
    std::vector<int> m_starts;
    int m_count = 0;
};
