/*
 * Forwards to the DelayedCalls that issued the handle; a default-constructed handle answers false.
 */
#include "engine/tween/DelayedCallHandle.h"

#include "engine/tween/DelayedCalls.h"

namespace engine {

bool DelayedCallHandle::IsPending() const { return calls_ != nullptr && calls_->IsPending(id_); }

bool DelayedCallHandle::Cancel() const { return calls_ != nullptr && calls_->Cancel(id_); }

}  // namespace engine
