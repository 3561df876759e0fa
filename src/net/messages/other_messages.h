#pragma once

#include "net/messages/message.h"

// Requests of systems that native code does not handle yet. They carry no fields.

namespace Messages {

struct Protocol_72_3_send {
    MESSAGE(72, 3);
};

struct Protocol_72_9_send {
    MESSAGE(72, 9);
};

struct Protocol_139_2_send {
    MESSAGE(139, 2);
};

}  // namespace Messages
