#pragma once

#include "transactionrequest.h"

#include <QList>
#include <QMutex>

namespace DataBaseDriver {
namespace Internal {

// Waiting requests shared by the GUI thread (which adds) and the worker (which takes). The highest
// priority goes first; requests of equal priority keep their order, so a caller's chain stays in order.
class TransactionQueue {
public:
    struct Item {
        quint64 id = 0;
        int priority = 0;
        TransactionRequest request;
    };

    void push(const Item& item);
    bool take(Item* item);
    void remove(quint64 id);
    void clear();

private:
    QMutex m_mutex;
    QList<Item> m_items;
};

} // namespace Internal
} // namespace DataBaseDriver
