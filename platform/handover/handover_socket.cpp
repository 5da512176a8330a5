/*
 * Lets a newly started copy of the program either reach one already listening on a Unix socket or
 * become the listener itself. A private folder is chosen first, the socket and lock names are
 * derived inside it, and ConnectOrListen then yields a connection, a listener or a fault. What
 * EncodeRequest builds is meant for AskOver, which sends it and waits for a one-digit answer; on
 * the listening side AcceptClient takes the client in and ParseRequest reads its bytes. Both ends
 * compare the peer's user id with the expected one before handing a socket on.
 */
#include "platform/handover/handover_socket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>

namespace {

constexpr size_t kMaxPath = 4096;
constexpr char kOpen[] = "open\t";

std::string Reason(int error) { return std::strerror(error); }

// Letters, digits, '.' and '-' kept, anything else '_': a name for the folder.
std::string Safe(std::string_view text) {
    std::string out;
    for (char c : text) {
        const bool kept =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
        out += kept ? c : '_';
    }
    // The cut keeps the socket path short, as Address refuses long ones; a display ":0" becomes
    // "_0", and no '/' can lead out of the folder.
    return out.substr(0, 40);
}

bool Unreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that c >> 4 stays within kHex for bytes above 127: 0xE9 gives 14 and 9, hence
    // "%E9".
    for (unsigned char c : text) {
        if (Unreserved(c)) {
            out += char(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A '%' without two hex digits stays as it is.
std::string PercentDecode(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const int high = i + 2 < text.size() && text[i] == '%' ? HexDigit(text[i + 1]) : -1;
        const int low = high >= 0 ? HexDigit(text[i + 2]) : -1;
        if (low >= 0) {
            out += char(high * 16 + low);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Only an absolute path of a length a file can have; anything else opens nothing.
std::string PathToOpen(std::string_view encoded) {
    std::string path = PercentDecode(encoded);
    // Checked after decoding, since the encoder turns even the leading '/' into "%2F". A NUL is
    // refused because it would cut the path short in any C call.
    if (path.empty() || path[0] != '/' || path.size() > kMaxPath || path.find('\0') != std::string::npos) return {};
    return path;
}

// EEXIST counts as success whatever lies there, even a plain file, so the caller still has to
// check the last folder with PrivateFolderFault.
bool MakeFolder(const std::string& path) { return mkdir(path.c_str(), 0700) == 0 || errno == EEXIST; }

std::optional<sockaddr_un> Address(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path that just fills sun_path is refused too: the copy below needs room for the closing
    // NUL.
    if (path.size() >= sizeof address.sun_path) return std::nullopt;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

// The lock, taken within waitMs; empty and why not otherwise.
UniqueFd TakeLock(const std::string& path, int waitMs, std::string& fault) {
    // O_NONBLOCK keeps the open from hanging on a FIFO lying under this name; the fstat below then
    // turns it away.
    UniqueFd lock(open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
    struct stat status {};
    if (!lock || fstat(lock.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        fault = path + ": " + (lock ? std::string("not a regular file") : Reason(errno));
        return {};
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            fault = path + ": " + Reason(errno);
            return {};
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            fault = path + ": held too long by another start";
            return {};
        }
        // Sleeps 10 ms between tries. The deadline is looked at only after a failed try, so a wait
        // of 0 still tries once.
        poll(nullptr, 0, 10);
    }
    return lock;
}

UniqueFd LocalSocket() { return UniqueFd(socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)); }

}  // namespace

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    // Without this test, assigning to itself would close the descriptor and then keep its dead
    // number.
    if (this != &other) {
        if (fd_ >= 0) close(fd_);
        fd_ = other.release();
    }
    return *this;
}

UniqueFd::~UniqueFd() {
    if (fd_ >= 0) close(fd_);
}

// The caller now has to close the descriptor; the -1 left behind makes the destructor skip it.
int UniqueFd::release() { return std::exchange(fd_, -1); }

std::string PrivateFolderFault(const std::string& path, uid_t owner) {
    struct stat status {};
    // lstat, not stat, so that a link is seen as itself and not as the folder it points to.
    if (lstat(path.c_str(), &status) != 0) return path + ": " + Reason(errno);
    if (S_ISLNK(status.st_mode)) return path + ": a symbolic link";
    if (!S_ISDIR(status.st_mode)) return path + ": not a folder";
    if (status.st_uid != owner) return path + ": owned by another user";
    if ((status.st_mode & 0777) != 0700) return path + ": others may use it (mode not 0700)";
    return {};
}

HandoverFolder ChooseHandoverFolder(const char* runtimeDir, const std::string& fallback, uid_t owner) {
    if (runtimeDir && *runtimeDir == '/' && PrivateFolderFault(runtimeDir, owner).empty()) return {runtimeDir, {}};
    if (fallback.empty() || fallback[0] != '/')
        return {{}, "no private folder: neither XDG_RUNTIME_DIR nor HOME will do"};
    // Makes each parent in turn: for "/a/b/c" first "/a", then "/a/b". Failures are passed over
    // here, because a parent that is really lacking makes the last MakeFolder fail with its
    // reason.
    for (size_t slash = fallback.find('/', 1); slash != std::string::npos; slash = fallback.find('/', slash + 1))
        MakeFolder(fallback.substr(0, slash));
    if (!MakeFolder(fallback)) return {{}, fallback + ": " + Reason(errno)};
    std::string fault = PrivateFolderFault(fallback, owner);
    if (!fault.empty()) return {{}, std::move(fault)};
    return {fallback, {}};
}

// An absolute cacheHome wins over home; a relative or empty value counts as unset. With neither,
// the empty result makes ChooseHandoverFolder depend on the runtime folder alone.
std::string FallbackHandoverFolder(const char* cacheHome, const char* home) {
    if (cacheHome && *cacheHome == '/') return std::string(cacheHome) + "/velmora-tanzuri";
    if (home && *home == '/') return std::string(home) + "/.cache/velmora-tanzuri";
    return {};
}

HandoverPlace HandoverPlaceIn(const std::string& folder, std::string_view windowClass, std::string_view display) {
    const std::string stem = folder + "/tanzuri-" + Safe(windowClass) + "-" + Safe(display);
    return {stem + ".socket", stem + ".lock"};
}

Meeting ConnectOrListen(const HandoverPlace& place, uid_t peerOwner, int lockWaitMs) {
    Meeting meeting;
    const std::optional<sockaddr_un> address = Address(place.socket);
    if (!address) {
        meeting.fault = place.socket + ": too long a path for a socket";
        return meeting;
    }
    // Held until return, across connect, unlink, bind and listen. Otherwise two starts could both
    // find nobody listening, and the second would unlink the socket the first had just bound.
    const UniqueFd lock = TakeLock(place.lock, lockWaitMs, meeting.fault);
    if (!lock) return meeting;
    const auto* name = reinterpret_cast<const sockaddr*>(&*address);

    UniqueFd connection = LocalSocket();
    if (!connection) {
        meeting.fault = Reason(errno);
        return meeting;
    }
    if (connect(connection.get(), name, sizeof *address) == 0) {
        const std::optional<uid_t> uid = PeerUid(connection.get());
        // An empty uid never equals peerOwner, so a failed lookup is refused as well.
        if (uid == peerOwner)
            meeting.connection = std::move(connection);
        else
            meeting.fault = place.socket + ": another user listens there";
        return meeting;
    }
    // ECONNREFUSED means a socket file with no listener behind it, ENOENT no file at all; only
    // these two let this copy take the place over.
    if (errno != ECONNREFUSED && errno != ENOENT) {
        // EAGAIN: a copy listens but takes no one in.
        meeting.fault = place.socket + ": " + Reason(errno);
        return meeting;
    }
    // Nobody listens: what lies there was left by a copy that ended.
    if (unlink(place.socket.c_str()) != 0 && errno != ENOENT) {
        meeting.fault = place.socket + ": " + Reason(errno);
        return meeting;
    }
    // A fresh socket, as the first one was used for the failed connect. Closing a listener does
    // not remove its file; the next start clears it by the unlink above.
    UniqueFd listener = LocalSocket();
    if (!listener || bind(listener.get(), name, sizeof *address) != 0 || listen(listener.get(), SOMAXCONN) != 0) {
        meeting.fault = place.socket + ": " + Reason(errno);
        return meeting;
    }
    meeting.listener = std::move(listener);
    return meeting;
}

std::optional<uid_t> PeerUid(int socket) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 || size != sizeof credentials)
        return std::nullopt;
    return credentials.uid;
}

std::string EncodeRequest(std::string_view windowClass, std::string_view fileToOpen) {
    std::string request;
    // The file's line must come first, because ParseRequest stops at the first line without the
    // prefix. Encoding keeps a newline in a file name from ending the line: "/a b" goes out as
    // "%2Fa%20b". The window class is sent raw, so it must hold no newline and not begin with the
    // prefix.
    if (!fileToOpen.empty()) request += kOpen + PercentEncode(fileToOpen) + '\n';
    request += windowClass;
    request += '\n';
    return request;
}

// Nothing means that the class line has not wholly arrived; the caller can add bytes and parse the
// whole buffer again. Of several file lines the last one counts, and a path that PathToOpen
// refuses comes out empty without failing the request.
std::optional<HandoverRequest> ParseRequest(std::string_view received) {
    HandoverRequest request;
    constexpr std::string_view open = kOpen;
    for (size_t end; (end = received.find('\n')) != std::string_view::npos; received.remove_prefix(end + 1)) {
        const std::string_view line = received.substr(0, end);
        if (!line.starts_with(open)) {
            request.windowClass = line;
            return request;
        }
        request.fileToOpen = PathToOpen(line.substr(open.size()));
    }
    return std::nullopt;
}

// Expects a non-blocking connection, as ConnectOrListen makes it: each call is tried first and
// poll waits only on EAGAIN. One deadline covers sending and receiving together.
std::optional<bool> AskOver(int connection, std::string_view request, int answerMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(answerMs);
    const auto left = [&] {
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // Never below 0, since poll takes a negative time as waiting forever.
        return int(std::max<int64_t>(0, ms.count()));
    };
    while (!request.empty()) {
        // MSG_NOSIGNAL turns a peer that has gone into an error here instead of a SIGPIPE that
        // would end the process.
        const ssize_t sent = send(connection, request.data(), request.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            request.remove_prefix(size_t(sent));
            continue;
        }
        if (sent < 0 && errno == EINTR) continue;
        pollfd writable{connection, POLLOUT, 0};
        if (sent == 0 || (errno != EAGAIN && errno != EWOULDBLOCK) || poll(&writable, 1, left()) <= 0)
            return std::nullopt;
    }
    char answer[2];
    size_t got = 0;
    // The two bytes may come apart. A read of 0 means the peer closed before answering in full,
    // which gives nothing rather than false.
    while (got < sizeof answer) {
        const ssize_t read = recv(connection, answer + got, sizeof answer - got, 0);
        if (read > 0) {
            got += size_t(read);
            continue;
        }
        if (read < 0 && errno == EINTR) continue;
        pollfd readable{connection, POLLIN, 0};
        if (read == 0 || (errno != EAGAIN && errno != EWOULDBLOCK) || poll(&readable, 1, left()) <= 0)
            return std::nullopt;
    }
    if (answer[1] != '\n' || (answer[0] != '0' && answer[0] != '1')) return std::nullopt;
    return answer[0] == '1';
}

Accepted AcceptClient(int listener, uid_t owner) {
    Accepted accepted;
    // The flags are given again because on Linux an accepted socket does not inherit them from the
    // listener.
    UniqueFd client(accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
    if (!client) {
        accepted.error = errno;
        return accepted;
    }
    // A client of another user is closed on return, leaving both client and error unset, so the
    // caller can tell it from a failed accept.
    if (PeerUid(client.get()) == owner) accepted.client = std::move(client);
    return accepted;
}
