// The tab-listing scripts sent to the browsers, exactly as they run: each
// answers one line per tab, the address, "|||", the title and a line feed.
#include "modules/meeting_detection/browser_scripts.h"

namespace meeting_detection {

const char* const kChromeScript = R"script(    set output to ""
    tell application "Google Chrome"
        -- Put front window active tab first (so we prefer the meeting you're actually on)
        try
            if (count of windows) > 0 then
                set t0 to active tab of front window
                set output to output & (URL of t0) & "|||" & (title of t0) & "\n"
            end if
        end try

        -- Enumerate all tabs (best-effort; Chrome can mutate tab lists mid-iteration)
        repeat with w in windows
            try
                set tabList to tabs of w
                repeat with t in tabList
                    try
                        set tabUrl to URL of t
                        set tabTitle to title of t
                        set output to output & tabUrl & "|||" & tabTitle & "\n"
                    end try
                end repeat
            end try
        end repeat
    end tell
    return output)script";

const char* const kSafariScript = R"script(    set output to ""
    tell application "Safari"
        try
            if (count of windows) > 0 then
                set t0 to current tab of front window
                set output to output & (URL of t0) & "|||" & (name of t0) & "\n"
            end if
        end try

        repeat with w in windows
            try
                set tabList to tabs of w
                repeat with t in tabList
                    try
                        set tabUrl to URL of t
                        set tabTitle to name of t
                        set output to output & tabUrl & "|||" & tabTitle & "\n"
                    end try
                end repeat
            end try
        end repeat
    end tell
    return output)script";

const char* const kEdgeScript = R"script(    set output to ""
    tell application "Microsoft Edge"
        try
            if (count of windows) > 0 then
                set t0 to active tab of front window
                set output to output & (URL of t0) & "|||" & (title of t0) & "\n"
            end if
        end try

        repeat with w in windows
            try
                set tabList to tabs of w
                repeat with t in tabList
                    try
                        set tabUrl to URL of t
                        set tabTitle to title of t
                        set output to output & tabUrl & "|||" & tabTitle & "\n"
                    end try
                end repeat
            end try
        end repeat
    end tell
    return output)script";

const char* const kFirefoxScript = R"script(    set output to ""
    tell application "Firefox"
        set tabUrl to URL of front document
        set tabTitle to name of front document
        set output to output & tabUrl & "|||" & tabTitle & "\n"
    end tell
    return output)script";

const char* const kBraveScript = R"script(    set output to ""
    tell application "Brave Browser"
        try
            if (count of windows) > 0 then
                set t0 to active tab of front window
                set output to output & (URL of t0) & "|||" & (title of t0) & "\n"
            end if
        end try

        repeat with w in windows
            try
                set tabList to tabs of w
                repeat with t in tabList
                    try
                        set tabUrl to URL of t
                        set tabTitle to title of t
                        set output to output & tabUrl & "|||" & tabTitle & "\n"
                    end try
                end repeat
            end try
        end repeat
    end tell
    return output)script";

const char* const kArcScript = R"script(    set output to ""
    tell application "Arc"
        try
            if (count of windows) > 0 then
                set t0 to active tab of front window
                set output to output & (URL of t0) & "|||" & (title of t0) & "\n"
            end if
        end try

        repeat with w in windows
            try
                set tabList to tabs of w
                repeat with t in tabList
                    try
                        set tabUrl to URL of t
                        set tabTitle to title of t
                        set output to output & tabUrl & "|||" & tabTitle & "\n"
                    end try
                end repeat
            end try
        end repeat
    end tell
    return output)script";

}  // namespace meeting_detection
