#pragma once
// Internal to the wrapper: the owner of one Firebird interface pointer.
//
// The client library hands out reference-counted objects (attachments, transactions, statements,
// cursors, BLOBs, message metadata) and disposable ones (parameter-block builders). A Handle holds
// one such pointer and gives it back exactly once, when it is reset or destroyed, so that no
// error path can leak it or give it back twice. Operations after which the engine has already let
// go of the object itself (a successful commit, rollback, detach, close or free) say so with
// forget().

#include <utility>

namespace Firebird {
class IAttachment;
class IBlob;
class IMessageMetadata;
class IMetadataBuilder;
class IResultSet;
class IStatement;
class ITransaction;
class IXpbBuilder;
} // namespace Firebird

namespace velta::data::fb::detail {

// The one place each kind is given back (release() or dispose()); out of line, so that the
// wrapper's headers need not include the client library's.
void giveBack(Firebird::IAttachment* object) noexcept;
void giveBack(Firebird::IBlob* object) noexcept;
void giveBack(Firebird::IMessageMetadata* object) noexcept;
void giveBack(Firebird::IMetadataBuilder* object) noexcept;
void giveBack(Firebird::IResultSet* object) noexcept;
void giveBack(Firebird::IStatement* object) noexcept;
void giveBack(Firebird::ITransaction* object) noexcept;
void giveBack(Firebird::IXpbBuilder* object) noexcept;
void addReference(Firebird::IMessageMetadata* object) noexcept;

template <typename T> class Handle {
public:
    Handle() = default;
    explicit Handle(T* object) noexcept : m_object(object) {}
    ~Handle() { reset(); }
    Handle(Handle&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    Handle& operator=(Handle&& other) noexcept {
        if (this != &other)
            reset(std::exchange(other.m_object, nullptr));
        return *this;
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    T* get() const noexcept { return m_object; }
    T* operator->() const noexcept { return m_object; }
    explicit operator bool() const noexcept { return m_object != nullptr; }

    // Gives the held object back and holds `object` instead.
    void reset(T* object = nullptr) noexcept {
        if (T* old = std::exchange(m_object, object))
            giveBack(old);
    }
    // The engine ended the object itself: nothing is left to give back.
    void forget() noexcept { m_object = nullptr; }

    // A second owner of a reference-counted object.
    Handle share() const noexcept {
        if (m_object)
            addReference(m_object);
        return Handle(m_object);
    }

private:
    T* m_object = nullptr;
};

} // namespace velta::data::fb::detail
