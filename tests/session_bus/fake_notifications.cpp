// The service is all in its header; this file gives it to moc.
#include "fake_notifications.h"
