/*
 * Stores the flat number at which each section starts, so a path becomes a number by adding its
 * row, and a number becomes a path by searching the starts.
 */
#include "SectionIndex.h"

#include <QtGlobal>
#include <algorithm>

void SectionIndex::clear()
{
    m_starts.clear();
    m_count = 0;
}

void SectionIndex::appendSection(int count)
{
    m_starts.push_back(m_count);
    m_count += qMax(0, count);
}

int SectionIndex::countInSection(int section) const
{
    if (section < 0 || section >= sectionCount())
        return 0;
    const int next = section + 1 < sectionCount() ? m_starts[size_t(section) + 1] : m_count;
    return next - m_starts[size_t(section)];
}

int SectionIndex::flatIndex(const IndexPath &indexPath) const
{
    if (!indexPath.isValid() || indexPath.row >= countInSection(indexPath.section))
        return -1;
    return m_starts[size_t(indexPath.section)] + indexPath.row;
}

IndexPath SectionIndex::pathOf(int flat) const
{
    if (flat < 0 || flat >= m_count)
        return {};
    // Empty sections share a start with their successor and are passed over: counts 2, 0, 3 give
    // starts 0, 2, 2, so flat 2 is section 2, row 0.
    const auto after = std::upper_bound(m_starts.begin(), m_starts.end(), flat);
    const int section = int(after - m_starts.begin()) - 1;
    return IndexPath{section, flat - m_starts[size_t(section)]};
}
