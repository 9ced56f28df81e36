#include "data/fb/handle.h"

#include <firebird/Interface.h>

namespace velta::data::fb::detail {

void giveBack(Firebird::IAttachment* object) noexcept {
    object->release();
}

void giveBack(Firebird::IBlob* object) noexcept {
    object->release();
}

void giveBack(Firebird::IMessageMetadata* object) noexcept {
    object->release();
}

void giveBack(Firebird::IMetadataBuilder* object) noexcept {
    object->release();
}

void giveBack(Firebird::IResultSet* object) noexcept {
    object->release();
}

void giveBack(Firebird::IStatement* object) noexcept {
    object->release();
}

void giveBack(Firebird::ITransaction* object) noexcept {
    object->release();
}

void giveBack(Firebird::IXpbBuilder* object) noexcept {
    object->dispose();
}

void addReference(Firebird::IMessageMetadata* object) noexcept {
    object->addRef();
}

} // namespace velta::data::fb::detail
