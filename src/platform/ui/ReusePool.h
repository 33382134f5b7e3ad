#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <vector>

// The cells of a list or grid that are out of sight, pooled by reuse identifier, and the
// makers that create cells when the pool has none. Cell is a view with reuseIdentifier(),
// prepareForReuse() and an index path, and names ReusePool<Cell> its friend.
template <typename Cell>
class ReusePool
{
public:
    void registerMaker(const QString &identifier, std::function<Cell *()> make)
    {
        m_makers.insert(identifier, std::move(make));
    }

    // A pooled cell of identifier, else a new one from its maker, else nullptr.
    Cell *dequeue(const QString &identifier)
    {
        auto pooled = m_pool.find(identifier);
        if (pooled != m_pool.end() && !pooled->empty()) {
            Cell *cell = pooled->back();
            pooled->pop_back();
            return cell;
        }
        const auto maker = m_makers.value(identifier);
        if (!maker)
            return nullptr;
        Cell *cell = maker();
        if (cell) {
            ++m_created;
            cell->m_reuseIdentifier = identifier;
        }
        return cell;
    }

    // Hides the cell, lets it drop its item, and pools it; a cell without an identifier
    // cannot be handed out again and goes.
    void recycle(Cell *cell)
    {
        cell->hide();
        recycleShown(cell);
    }

    // As recycle(), but the cell stays shown until hideIdle(): a reload hands the cells in sight
    // out again at once, and hiding the one under a finger would end that finger's touch.
    void recycleShown(Cell *cell)
    {
        cell->m_indexPath = {};
        cell->prepareForReuse();
        if (cell->reuseIdentifier().isEmpty())
            cell->deleteLater();
        else
            m_pool[cell->reuseIdentifier()].push_back(cell);
    }

    // Hides the pooled cells that recycleShown() left shown and nobody took again.
    void hideIdle()
    {
        for (const std::vector<Cell *> &cells : std::as_const(m_pool)) {
            for (Cell *cell : cells) {
                if (!cell->isHidden())
                    cell->hide();
            }
        }
    }

    // Cells the makers have made so far.
    int createdCount() const { return m_created; }

private:
    QHash<QString, std::vector<Cell *>> m_pool;
    QHash<QString, std::function<Cell *()>> m_makers;
    int m_created = 0;
};
