// The local socket a later start hands its request over on, in plain POSIX.
//
// Socket and lock live in a folder only the user may enter; under the lock a
// start either connects to the copy that listens there or listens itself, so
// of two copies started at once exactly one listens. A start talks to a
// listener only once the kernel has said the listener is the same user.
//
// A request is lines of UTF-8 ending in '\n': optionally "open\t" and the
// percent-encoded absolute path of a file to open, then the window class.
// The answer is "1\n" (found) or "0\n".
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

// A file descriptor, closed with its owner.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    ~UniqueFd();
    int get() const { return fd_; }
    int release();
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// Empty when path is a folder, not a link to one, that owner owns and no
// one else may read, write or enter; otherwise why not, in words.
std::string PrivateFolderFault(const std::string& path, uid_t owner);

// The folder for the socket: runtimeDir ($XDG_RUNTIME_DIR) when it is
// private, else fallback, made with its missing parents (mode 0700) and then
// checked the same way. `fault` says why neither will do.
struct HandoverFolder {
    std::string path;
    std::string fault;
};
HandoverFolder ChooseHandoverFolder(const char* runtimeDir, const std::string& fallback, uid_t owner);

// $XDG_CACHE_HOME/velmora-tanzuri, else ~/.cache/velmora-tanzuri; empty
// when neither variable names an absolute folder.
std::string FallbackHandoverFolder(const char* cacheHome, const char* home);

struct HandoverPlace {
    std::string socket;
    std::string lock;
};
// The socket and its lock in folder, named after what tells the copies apart.
HandoverPlace HandoverPlaceIn(const std::string& folder, std::string_view windowClass, std::string_view display);

// What a start found under the lock: a listener of its own, a connection to
// the listener there (whose user is `peerOwner`), or neither and why.
struct Meeting {
    UniqueFd listener;    // non-blocking
    UniqueFd connection;  // non-blocking
    std::string fault;
};
Meeting ConnectOrListen(const HandoverPlace& place, uid_t peerOwner, int lockWaitMs = 3000);

// The user at the other end of a local socket.
std::optional<uid_t> PeerUid(int socket);

std::string EncodeRequest(std::string_view windowClass, std::string_view fileToOpen);

struct HandoverRequest {
    std::string windowClass;
    std::string fileToOpen;  // empty when none, or not an absolute path of a length a file can have
};
// Nothing while the class line has not come.
std::optional<HandoverRequest> ParseRequest(std::string_view received);

// Sends the request over the connection and waits for the answer: true for
// "1", false for "0", nothing when none came in time.
std::optional<bool> AskOver(int connection, std::string_view request, int answerMs);

// One client from a listener, refused (closed) when it is another user's.
struct Accepted {
    UniqueFd client;  // non-blocking; empty when refused or on error
    int error = 0;    // errno of accept; EAGAIN when no one waits
};
Accepted AcceptClient(int listener, uid_t owner);
