#pragma once
// The host side this build runs on: the one place that picks it. `Host`
// is everything a run takes from the host, built once by main.

#ifdef _WIN32
#include "platform/windows/windows_host.h"
#else
#include "platform/posix/posix_host.h"
#endif
