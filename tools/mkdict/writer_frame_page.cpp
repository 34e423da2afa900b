#include "mkdict/output_names.h"
#include "mkdict/writers.h"

namespace mkdict {

namespace {

// The text page on the left, the dictionary page on the right in the frame "dic" that the
// text page's links name as their target.
constexpr char kFramePage[] =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Frameset//EN\">\r\n"
    "<html>\r\n"
    "<head>\r\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n"
    "<title>sample</title>\r\n"
    "</head>\r\n"
    "<frameset cols=\"50%,50%\">\r\n"
    "<frame src=\"samp0.htm\" name=\"text\">\r\n"
    "<frame src=\"samp1.htm\" name=\"dic\">\r\n"
    "</frameset>\r\n"
    "</html>\r\n";

}  // namespace

bool s_write_frame_page(const Source&, OutputFolder& out) {
  return out.s_write_bytes(QLatin1String(kFramePageName), QByteArray(kFramePage));
}

}  // namespace mkdict
