/*
 * Builds a small PDF in memory as a string for tests to write to disk. MakeRecordPdf collects the
 * object bodies in a fixed order, with the XMP packet from Packet in the fourth, then appends them
 * one by one while noting where each begins. Those byte offsets fill the cross-reference table,
 * and the trailer names the catalogue and the information dictionary by number. The order of the
 * objects is therefore part of the format: moving one means changing the numbers written in the
 * others and in the trailer.
 */
#include "views/file_list/core/tests/pdf_fixture.h"

#include <algorithm>
#include <cstdio>

namespace kelo::views::file_list::testing {
namespace {

std::string Escape(const std::string& text) {
  std::string out;
  // Works a character at a time, so the "&" of an entity just added is not escaped again: "<1> &
  // co" becomes "&lt;1&gt; &amp; co". Quotes stay as they are, since the results stand between
  // tags and not in attributes.
  for (char c : text) {
    if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '&')
      out += "&amp;";
    else
      out += c;
  }
  return out;
}

std::string Packet(const std::vector<XmpProperty>& properties, PacketLayout layout) {
  std::string xmp =
      "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
      "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
      "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
      "<rdf:Description rdf:about=\"\" xmlns:kelo=\"http://ns.kelo.example/record/1.0/\">\n"
      "<kelo:Properties>\n<rdf:Seq>\n";
  for (const XmpProperty& p : properties) {
    xmp += "<rdf:li rdf:parseType=\"Resource\">\n";
    // Sid, id, type and origin go in unescaped, so a caller must not put markup characters in
    // them.
    xmp += "<kelo:Sid>" + p.sid + "</kelo:Sid>\n<kelo:Id>" + p.id + "</kelo:Id>\n";
    xmp += "<kelo:Name>" + Escape(p.name) + "</kelo:Name>\n<kelo:Type>" + p.type + "</kelo:Type>\n";
    xmp += "<kelo:Format>" + Escape(p.format) + "</kelo:Format>\n<kelo:Mask></kelo:Mask>\n";
    xmp += "<kelo:Value>" + Escape(p.value) + "</kelo:Value>\n<kelo:Origin>" + p.origin + "</kelo:Origin>\n";
    xmp += "</rdf:li>\n";
  }
  xmp += "</rdf:Seq>\n</kelo:Properties>\n</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>\n";
  // Every line feed goes but the last, which MakeRecordPdf needs between the packet and
  // "endstream".
  if (layout == PacketLayout::kOneLine) xmp.erase(std::remove(xmp.begin(), xmp.end() - 1, '\n'), xmp.end() - 1);
  return xmp;
}

}  // namespace

std::string MakeRecordPdf(const std::vector<XmpProperty>& properties,
                          const std::vector<std::pair<std::string, std::string>>& information,
                          PacketLayout layout) {
  std::vector<std::string> objects;
  const bool with_metadata = !properties.empty();
  objects.push_back(std::string("<< /Type /Catalog\n/Pages 2 0 R\n") + (with_metadata ? "/Metadata 4 0 R\n" : "") +
                    ">>");
  objects.push_back("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << >> >>");
  const std::string packet = Packet(properties, layout);
  // Object 4 is written even without properties, when the catalogue does not name it; that keeps
  // the information dictionary at number 5. The length counts the packet's final line feed.
  objects.push_back("<< /Type /Metadata /Subtype /XML /Length " + std::to_string(packet.size()) + " >>\nstream\n" +
                    packet + "endstream");
  std::string info = "<<\n/Producer (Kelo)\n";
  // Keys bring their own slash. The text goes raw into a literal string, so a backslash or an
  // unpaired parenthesis would change its meaning.
  for (const auto& [key, text] : information) info += key + " (" + text + ")\n";
  objects.push_back(info + ">>");

  std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // Taken before the object is appended, so that it points at the object's number.
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  // One more than the objects, for the free entry 0: five objects give "0 6".
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  char entry[32];
  for (std::size_t offset : offsets) {
    // Each entry must be exactly 20 bytes, which is why a blank stands before the line feed.
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    pdf += entry;
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + "\n/Root 1 0 R\n/Info 5 0 R\n>>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

}  // namespace kelo::views::file_list::testing
