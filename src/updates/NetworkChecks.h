#pragma once

#include <cstdint>

#include <QString>

// The host of an address: without a scheme ("...://"), cut at the first "/"
// and then at the first ":".
QString HostOfAddress(const QString& address);

// True when a TCP connection to the address's host and port opens within the
// time-out.
bool IsHostReachable(const QString& address, std::uint16_t port, int timeoutMs);

// False only when the system reports that it has no network connection at
// all; a system that cannot tell counts as connected.
bool IsInternetConnected();

// True when the host is this machine's own (a loopback name or address), which
// needs no network connection.
bool IsLoopbackHost(const QString& host);

// Whether secure requests are tried first: false on systems too old for
// current secure protocols (numbers 1 to 9 and 101 to 103), else whether the
// TLS backend is available.
bool ProbeSecureTransport();
bool SystemSupportsSecureTransport(std::int32_t os);
