/*
 * A mutex-guarded list of waiting items that any thread may call: push appends, take removes the
 * highest-priority item, remove drops one item by id, and clear empties the list.
 */
#include "transactionqueue.h"

#include <QMutexLocker>

namespace DataBaseDriver {
namespace Internal {

void TransactionQueue::push(const Item& item)
{
    QMutexLocker lock(&m_mutex);
    m_items.append(item);
}

bool TransactionQueue::take(Item* item)
{
    QMutexLocker lock(&m_mutex);
    if (m_items.isEmpty())
        return false;
    // The strict > keeps the earliest of equal priorities, so for priorities 1, 3, 3 the item at
    // index 1 is taken.
    int best = 0;
    for (int i = 1; i < m_items.size(); ++i) {
        if (m_items.at(i).priority > m_items.at(best).priority)
            best = i;
    }
    *item = m_items.takeAt(best);
    return true;
}

void TransactionQueue::remove(quint64 id)
{
    QMutexLocker lock(&m_mutex);
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i).id == id) {
            m_items.removeAt(i);
            return;
        }
    }
}

void TransactionQueue::clear()
{
    QMutexLocker lock(&m_mutex);
    m_items.clear();
}

} // namespace Internal
} // namespace DataBaseDriver
