#pragma once

#include <atomic>
#include <memory>
#include <utility>

/// Carries a message from a Java thread to the game thread, whole and without a lock. It holds the latest message only.
template <class Message>
class Mailbox {
public:
    Mailbox() = default;
    Mailbox(const Mailbox&) = delete;
    Mailbox& operator=(const Mailbox&) = delete;
    ~Mailbox() { Take(); }

    void Post(Message message = {}) { Exchange(std::make_unique<Message>(std::move(message))); }

    /// Empties the box; null when nothing was waiting.
    std::unique_ptr<Message> Take() { return Exchange(nullptr); }

private:
    std::unique_ptr<Message> Exchange(std::unique_ptr<Message> message) {
        return std::unique_ptr<Message>(m_pWaiting.exchange(message.release(), std::memory_order_acq_rel));
    }

    std::atomic<Message*> m_pWaiting = nullptr;
};
