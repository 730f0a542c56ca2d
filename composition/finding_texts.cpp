/*
 * Turns an English reason from the checks into French by matching it against a table of texts with
 * holes, and joins both languages into one line for display. translate tries the table in order
 * and takes the first text that fits; fits and fitsHole match literals and holes from left to
 * right, and a phrase hole calls translate again on its part of the text. fill then puts the
 * gathered values into the French text. One Tried map goes through the whole recursion and
 * remembers successes and failures alike. A reason without a match keeps its English alone.
 */
#include "composition/finding_texts.h"

#include <algorithm>
#include <map>
#include <vector>

namespace composition {
namespace {

// Texts are 8-bit (Latin-1), as everywhere inside the program.
// A more particular text comes before a more general one that also fits.
constexpr FindingText kTexts[] = {
    // The data string as a whole.
    {"the data string does not start with FNC1", "la cha\xEEne de donn\xE9" "es ne commence pas par FNC1"},
    {"an FNC1 where no element string ends", "un FNC1 l\xE0 o\xF9 aucun \xE9l\xE9ment ne finit"},
    {"the data string ends with FNC1", "la cha\xEEne de donn\xE9" "es finit par FNC1"},
    {"no AI of GS1's dictionary starts here: \"{}\"", "aucun AI du dictionnaire GS1 ne commence ici : \"{}\""},
    {"needs FNC1 after it: a reader that follows GS1 takes ({}) for part of its value",
     "demande un FNC1 apr\xE8s lui : un lecteur qui suit GS1 prend ({}) pour une partie de sa valeur"},
    {"the data string holds no element string", "la cha\xEEne de donn\xE9" "es ne contient aucun \xE9l\xE9ment"},
    // One symbol's limits.
    {"{} data characters; one GS1-128 symbol holds at most {}: two symbols fit, cut before {} ({} and {})",
     "{} caract\xE8res de donn\xE9" "es ; un symbole GS1-128 en contient au plus {} : deux symboles suffisent, "
     "coup\xE9s avant {} ({} et {})"},
    {"{} data characters; one GS1-128 symbol holds at most {}: two symbols fit, cut before {} or {}",
     "{} caract\xE8res de donn\xE9" "es ; un symbole GS1-128 en contient au plus {} : deux symboles suffisent, "
     "coup\xE9s avant {} ou {}"},
    {"{} data characters; one GS1-128 symbol holds at most {}: {} symbols fit, cut before {} and {} more",
     "{} caract\xE8res de donn\xE9" "es ; un symbole GS1-128 en contient au plus {} : {} symboles suffisent, "
     "coup\xE9s avant {} et {} autres"},
    {"{} data characters; one GS1-128 symbol holds at most {}: {} symbols fit, cut before {}",
     "{} caract\xE8res de donn\xE9" "es ; un symbole GS1-128 en contient au plus {} : {} symboles suffisent, "
     "coup\xE9s avant {}"},
    {"{} data characters; one GS1-128 symbol holds at most {}: ({}) alone has {}, more than a symbol holds",
     "{} caract\xE8res de donn\xE9" "es ; un symbole GS1-128 en contient au plus {} : ({}) seul en a {}, plus "
     "qu'un symbole n'en contient"},
    {"{} data characters; one GS1-128 symbol holds at most {}",
     "{} caract\xE8res de donn\xE9" "es ; un symbole GS1-128 en contient au plus {}"},
    {"the symbol is {} mm wide with its quiet zones; a GS1-128 symbol may be at most 165 mm",
     "le symbole mesure {} mm de large avec ses marges ; un symbole GS1-128 mesure au plus 165 mm"},
    {"row {}, character {}: {*} cannot be encoded",
     "ligne {}, caract\xE8re {} : {*} ne peut pas \xEAtre cod\xE9 dans le symbole"},

    // Element strings: the AI, its length, its place among the others.
    {"not an AI of GS1's dictionary", "n'est pas un AI du dictionnaire GS1"},
    {"the value is empty", "la valeur est vide"},
    {"the value must have exactly {} character, it has {}", "la valeur doit avoir exactement {} caract\xE8re, elle en a {}"},
    {"the value must have exactly {} characters, it has {}",
     "la valeur doit avoir exactement {} caract\xE8res, elle en a {}"},
    {"the value must have at least {} character, it has {}", "la valeur doit avoir au moins {} caract\xE8re, elle en a {}"},
    {"the value must have at least {} characters, it has {}",
     "la valeur doit avoir au moins {} caract\xE8res, elle en a {}"},
    {"the value may have at most {} character, it has {}", "la valeur a au plus {} caract\xE8re, elle en a {}"},
    {"the value may have at most {} characters, it has {}", "la valeur a au plus {} caract\xE8res, elle en a {}"},
    {"this part must have exactly {} character, it has {}", "cette partie doit avoir exactement {} caract\xE8re, elle en a {}"},
    {"this part must have exactly {} characters, it has {}",
     "cette partie doit avoir exactement {} caract\xE8res, elle en a {}"},
    {"this part must have at least {} character, it has {}", "cette partie doit avoir au moins {} caract\xE8re, elle en a {}"},
    {"this part must have at least {} characters, it has {}",
     "cette partie doit avoir au moins {} caract\xE8res, elle en a {}"},
    {"needs {} or {}", "demande {} ou {}"},
    {"needs {}", "demande {}"},
    {"cannot be combined with ({})", "ne peut pas \xEAtre combin\xE9 avec ({})"},
    {"appears more than once with different values", "figure plusieurs fois avec des valeurs diff\xE9rentes"},
    {"needs its serial part when a digital signature (8030) is present",
     "demande sa partie s\xE9rie en pr\xE9sence d'une signature num\xE9rique (8030)"},
    {"{} digits; {*} is {} with its check digit: {} if this is a GTIN-13, or {} with its check digit computed",
     "{} chiffres ; {*} en a {} avec son chiffre de contr\xF4le : {} s'il s'agit d'un GTIN-13, ou {} avec son "
     "chiffre de contr\xF4le calcul\xE9"},
    {"{} digits; {*} is {} with its check digit: {} with its check digit computed",
     "{} chiffres ; {*} en a {} avec son chiffre de contr\xF4le : {} avec son chiffre de contr\xF4le calcul\xE9"},
    {"a GTIN", "un GTIN"},
    {"an SSCC", "un SSCC"},
    {"a GSIN", "un GSIN"},
    {"a GLN", "un GLN"},
    {"a GSRN", "un GSRN"},
    {"the key", "la cl\xE9"},
    {"{} looks like a GTIN-13 with its check digit; as a 14-digit key it is ({})0{}",
     "{} ressemble \xE0 un GTIN-13 avec son chiffre de contr\xF4le ; en cl\xE9 de 14 chiffres, c'est ({})0{}"},

    // Characters.
    {"{*} is not a digit", "{*} n'est pas un chiffre"},
    {"{*} is not in GS1's character set 82", "{*} n'est pas dans le jeu de caract\xE8res 82 de GS1"},
    {"{*} is not in GS1's character set 39 (digits, A-Z, # - /)",
     "{*} n'est pas dans le jeu de caract\xE8res 39 de GS1 (chiffres, A-Z, # - /)"},
    {"{*} is not in GS1's character set 64 (A-Z a-z 0-9 - _)",
     "{*} n'est pas dans le jeu de caract\xE8res 64 de GS1 (A-Z a-z 0-9 - _)"},
    {"\"=\" pads a value only to a multiple of 3 characters, at most twice",
     "\"=\" ne compl\xE8te une valeur qu'\xE0 un multiple de 3 caract\xE8res, deux fois au plus"},
    {"a space", "une espace"},
    {"'{}' (code {})", "'{}' (code {})"},
    {"'{}'", "'{}'"},
    {"code {}", "le code {}"},
    {"a digit is needed here", "un chiffre est attendu ici"},
    {"needs at least one character that is not a digit", "demande au moins un caract\xE8re autre qu'un chiffre"},

    // Check characters and company prefixes.
    {"too short to carry a check digit", "trop court pour porter un chiffre de contr\xF4le"},
    {"wrong check digit {}; the right one is {}", "chiffre de contr\xF4le {} faux ; le bon est {}"},
    {"too short to carry a check character pair", "trop court pour porter une paire de caract\xE8res de contr\xF4le"},
    {"too long for a check character pair", "trop long pour une paire de caract\xE8res de contr\xF4le"},
    {"not a character of GS1's set 82", "n'est pas un caract\xE8re du jeu 82 de GS1"},
    {"wrong check character pair {}; the right one is {}",
     "paire de caract\xE8res de contr\xF4le {} fausse ; la bonne est {}"},
    {"too short to start with a GS1 Company Prefix", "trop court pour commencer par un pr\xE9" "fixe d'entreprise GS1"},
    {"a GS1 Company Prefix has digits only", "un pr\xE9" "fixe d'entreprise GS1 n'a que des chiffres"},
    {"too short to hold a GS1 Company Prefix", "trop court pour contenir un pr\xE9" "fixe d'entreprise GS1"},

    // Code lists and the IBAN.
    {"{} is not an ISO 3166 numeric country code", "{} n'est pas un code pays num\xE9rique ISO 3166"},
    {"{} is not an ISO 3166 numeric country code, nor 999", "{} n'est ni un code pays num\xE9rique ISO 3166, ni 999"},
    {"{} is not an ISO 3166 two-letter country code (upper case)",
     "{} n'est pas un code pays ISO 3166 \xE0 deux lettres (majuscules)"},
    {"{} is not an ISO 4217 numeric currency code", "{} n'est pas un code mon\xE9taire num\xE9rique ISO 4217"},
    {"{} is not a package type code of GS1's list (case matters)",
     "{} n'est pas un code de type d'emballage de la liste GS1 (la casse compte)"},
    {"{} is not a media type (01 to 10, 80 to 99)", "{} n'est pas un type de support (01 \xE0 10, 80 \xE0 99)"},
    {"too short for an IBAN", "trop court pour un IBAN"},
    {"{} is not the country code an IBAN starts with", "{} n'est pas le code pays par lequel commence un IBAN"},
    {"an IBAN has at most 34 characters", "un IBAN a au plus 34 caract\xE8res"},
    {"an IBAN holds only digits and upper-case letters", "un IBAN ne contient que des chiffres et des majuscules"},
    {"the IBAN's check digits {} are wrong", "les chiffres de contr\xF4le {} de l'IBAN sont faux"},

    // Dates and times.
    {"{*} too short: it takes {} digits", "{*} : trop peu de chiffres, il en faut {}"},
    {"{*} too short: it takes {} digit", "{*} : trop peu de chiffres, il en faut {}"},
    {"{*} too long: it takes {} digits", "{*} : trop de chiffres, il en faut {}"},
    {"{*} too long: it takes {} digit", "{*} : trop de chiffres, il en faut {}"},
    {"month {} does not exist", "le mois {} n'existe pas"},
    {"day 00 does not exist", "le jour 00 n'existe pas"},
    {"{*} has no day {}", "{*} n'a pas de jour {}"},
    {"{*} {} does not exist", "{*} {} n'existe pas"},
    {"date", "la date"},
    {"time", "l'heure"},
    {"hour", "l'heure"},
    {"minute", "la minute"},
    {"second", "la seconde"},
    {"January", "janvier"},
    {"February {}", "f\xE9vrier {}"},
    {"March", "mars"},
    {"April", "avril"},
    {"May", "mai"},
    {"June", "juin"},
    {"July", "juillet"},
    {"August", "ao\xFBt"},
    {"September", "septembre"},
    {"October", "octobre"},
    {"November", "novembre"},
    {"December", "d\xE9" "cembre"},

    // Small values.
    {"\"%\" must be followed by two hex digits", "\"%\" doit \xEAtre suivi de deux chiffres hexad\xE9" "cimaux"},
    {"only \"-\" (minus) may stand here", "seul \"-\" (moins) peut figurer ici"},
    {"must be 0 (no) or 1 (yes)", "doit valoir 0 (non) ou 1 (oui)"},
    {"must be 0, 1, 2 or 9 (ISO 5218 sex code)", "doit valoir 0, 1, 2 ou 9 (code de sexe ISO 5218)"},
    {"winding direction must be 0, 1 or 9", "le sens d'enroulement doit valoir 0, 1 ou 9"},
    {"must not be zero", "ne doit pas \xEAtre nul"},
    {"must be 0", "doit valoir 0"},
    {"must not start with 0", "ne doit pas commencer par 0"},
    {"piece and total need the same number of digits", "la pi\xE8" "ce et le total demandent autant de chiffres"},
    {"piece number 0 does not exist", "la pi\xE8" "ce num\xE9ro 0 n'existe pas"},
    {"a total of 0 pieces does not exist", "un total de 0 pi\xE8" "ce n'existe pas"},
    {"piece {} is beyond the total of {}", "la pi\xE8" "ce {} d\xE9passe le total de {}"},
    {"must be position/end, such as 2/3", "doit \xEAtre position/fin, comme 2/3"},
    {"the position must not start with 0", "la position ne doit pas commencer par 0"},
    {"the end must not start with 0", "la fin ne doit pas commencer par 0"},
    {"the position is beyond the end", "la position d\xE9passe la fin"},
    {"the importer index is one character", "l'indice d'importateur est un seul caract\xE8re"},
    {"the importer index is a digit, a letter, \"-\" or \"_\"",
     "l'indice d'importateur est un chiffre, une lettre, \"-\" ou \"_\""},
    {"a latitude takes 10 digits", "une latitude prend 10 chiffres"},
    {"a latitude is at most {}", "une latitude vaut au plus {}"},
    {"a longitude takes 10 digits", "une longitude prend 10 chiffres"},
    {"a longitude is at most {}", "une longitude vaut au plus {}"},

    // Coupons: each fault names the field it was found in.
    {"{*} is missing", "{*} manque"},
    {"{*} {} is not valid", "{*} {} n'est pas valable"},
    {"{*} is cut short", "{*} s'arr\xEAte trop t\xF4t"},
    {"data left over after the coupon's last field", "des donn\xE9" "es restent apr\xE8s le dernier champ du coupon"},
    {"the start date is after the expiration date", "la date de d\xE9" "but est apr\xE8s la date d'expiration"},
    {"{*}: {*}", "{*} : {*}"},
    {"length digit of the {*}", "le chiffre de longueur pour {*}"},
    {"field", "le num\xE9ro de champ"},
    {"company prefix", "le pr\xE9" "fixe d'entreprise"},
    {"offer code", "le code d'offre"},
    {"save value", "la valeur de remise"},
    {"1st purchase requirement", "la 1re condition d'achat"},
    {"1st purchase requirement code", "le code de la 1re condition d'achat"},
    {"1st purchase family code", "le code de famille du 1er achat"},
    {"additional purchase rules code", "le code des r\xE8gles d'achat suppl\xE9mentaires"},
    {"2nd purchase requirement", "la 2e condition d'achat"},
    {"2nd purchase requirement code", "le code de la 2e condition d'achat"},
    {"2nd purchase family code", "le code de famille du 2e achat"},
    {"2nd company prefix", "le 2e pr\xE9" "fixe d'entreprise"},
    {"3rd purchase requirement", "la 3e condition d'achat"},
    {"3rd purchase requirement code", "le code de la 3e condition d'achat"},
    {"3rd purchase family code", "le code de famille du 3e achat"},
    {"3rd company prefix", "le 3e pr\xE9" "fixe d'entreprise"},
    {"expiration date", "la date d'expiration"},
    {"start date", "la date de d\xE9" "but"},
    {"serial number", "le num\xE9ro de s\xE9rie"},
    {"retailer company prefix or GLN", "le pr\xE9" "fixe d'entreprise ou GLN du d\xE9taillant"},
    {"save value code", "le code de remise"},
    {"save value applies-to-item code", "le code d'article de la remise"},
    {"store coupon flag", "l'indicateur de coupon de magasin"},
    {"don't-multiply flag", "l'indicateur de non-cumul"},
    {"format code", "le code de format"},
    {"funder ID", "l'identifiant du financeur"},
};

constexpr std::string_view kAny = "{}";
constexpr std::string_view kPhrase = "{*}";

// The start of the nearer hole of either kind. npos is the largest std::size_t, so the minimum
// passes over a kind that is absent and is npos itself only when the text has no hole left.
std::size_t nextHole(std::string_view text) { return std::min(text.find(kAny), text.find(kPhrase)); }

// `hole` must come from nextHole and not be npos, as substr throws past the end. Near the end of
// the text substr gives fewer than three characters, so a "{}" that ends the text compares unequal
// and counts as two.
std::size_t holeSize(std::string_view text, std::size_t hole) {
  return text.substr(hole, kPhrase.size()) == kPhrase ? kPhrase.size() : kAny.size();
}

// Cheap refusal before any hole is tried: the literals of `pattern` in
// order in `text`, its first at the start and its last at the end.
bool mayFit(std::string_view pattern, std::string_view text) {
  // `from` is the first place in `text` that no literal has claimed yet. With "month {} does not
  // exist" and "month 13 does not exist", "month " takes 0 to 5 and `from` becomes 6; the last
  // literal has 15 characters, and 6 + 15 is within the 23 of the text, whose end matches, so the
  // text may fit.
  std::size_t from = 0;
  for (bool first = true;; first = false) {
    const std::size_t hole = nextHole(pattern);
    const std::string_view literal = pattern.substr(0, hole);
    if (hole == std::string_view::npos) {
      // The size test keeps the last literal from overlapping what earlier literals took, and
      // keeps the subtraction from going below zero. In a pattern without holes this is the only
      // test, so "date" lets "expiration date" through here; fits then refuses it by full
      // comparison.
      return text.size() >= from + literal.size() && text.substr(text.size() - literal.size()) == literal;
    }
    // Later literals are taken at their leftmost place, which leaves the most room for those after
    // them. A refusal is thus final, while a pass proves nothing about what the holes would hold.
    const std::size_t at = first ? (text.substr(0, literal.size()) == literal ? 0 : std::string_view::npos)
                                 : text.find(literal, from);
    if (at == std::string_view::npos) return false;
    from = at + literal.size();
    pattern.remove_prefix(hole + holeSize(pattern, hole));
  }
}

// What each part of the reason being translated has given, at each depth,
// so that no part is tried twice.
using Tried = std::map<std::pair<std::string_view, int>, std::optional<std::string>>;

// Whether `text` fits `pattern`; `holes` gets what each hole took, in
// order, phrases in French.
bool fits(std::string_view pattern, std::string_view text, std::vector<std::string>& holes, int depth, Tried& tried);
// Declared early because three functions call each other in a ring: translate calls fits, fits
// calls fitsHole, and fitsHole calls translate for a phrase. The result is nothing when no table
// text fits.
std::optional<std::string> translate(std::string_view english, int depth, Tried& tried);

// Gives the hole at the front of `text` its shortest content first and lengthens it until `rest`
// fits what remains. On success `holes` has gained this hole's value and those of the holes after
// it; on failure it is left as it was found.
bool fitsHole(bool phrase, std::string_view rest, std::string_view text, std::vector<std::string>& holes, int depth,
              Tried& tried) {
  // The hole ends where the literal after it starts, or with the text.
  const std::string_view literal = rest.substr(0, nextHole(rest));
  // The search starts at 1 so that a hole takes at least one character. With no literal after it
  // the hole takes all the text and is tried once. Two holes side by side would leave the second
  // nothing and could never fit, so a table text needs a literal between them.
  for (std::size_t end = literal.empty() ? text.size() : text.find(literal, 1); end != std::string_view::npos && end > 0;
       end = literal.empty() ? std::string_view::npos : text.find(literal, end + 1)) {
    std::string filled(text.substr(0, end));
    if (phrase) {
      // Only a phrase goes one level deeper. For "{*} {} is not valid" and "save value 7 is not
      // valid" the hole first ends at 4, but "save" is no text of the table; the next space is at
      // 10, "save value" gives "la valeur de remise", and "7" goes to the second hole.
      std::optional<std::string> french = translate(text.substr(0, end), depth + 1, tried);
      if (!french) continue;
      filled = std::move(*french);
    }
    holes.push_back(std::move(filled));
    if (fits(rest, text.substr(end), holes, depth, tried)) return true;
    // Takes back this hole's value before a longer one is tried; a value left behind would shift
    // the later ones into the wrong holes of the French text.
    holes.pop_back();
  }
  return false;
}

bool fits(std::string_view pattern, std::string_view text, std::vector<std::string>& holes, int depth, Tried& tried) {
  const std::size_t hole = nextHole(pattern);
  // With no hole left the pattern must equal the whole remainder, so no text left over at the end
  // goes unnoticed.
  if (hole == std::string_view::npos) return pattern == text;
  const std::string_view literal = pattern.substr(0, hole);
  if (text.substr(0, literal.size()) != literal) return false;
  const std::size_t size = holeSize(pattern, hole);
  return fitsHole(size == kPhrase.size(), pattern.substr(hole + size), text.substr(literal.size()), holes, depth,
                  tried);
}

// Values go in strictly by order, so the French text must have its holes in the same order as the
// English. Both kinds of hole are filled alike, since a phrase has already been translated. Only
// the table text is searched for holes, so a value that itself contains "{}" is kept as it stands.
std::string fill(std::string_view french, const std::vector<std::string>& holes) {
  std::string out;
  std::size_t next = 0;
  while (true) {
    const std::size_t hole = nextHole(french);
    out += french.substr(0, hole);
    if (hole == std::string_view::npos) break;
    if (next < holes.size()) out += holes[next++];
    french.remove_prefix(hole + holeSize(french, hole));
  }
  return out;
}

// Phrases nest three deep at most ("{*}: {*}" holding "{*} too short..."
// holding "date"); the bound keeps a text of many separators from nesting
// deeper than that.
constexpr int kDeepest = 4;

// Level 0 is the whole reason, and a call at level 5 gives nothing. "expiration date: month 13
// does not exist" fits "{*}: {*}": at level 1 "expiration date" gives "la date d'expiration" and
// "month 13 does not exist" gives "le mois 13 n'existe pas", and the result is "la date
// d'expiration : le mois 13 n'existe pas".
std::optional<std::string> translate(std::string_view english, int depth, Tried& tried) {
  if (english.empty() || depth > kDeepest) return std::nullopt;
  // Keys compare by content, so equal parts from different places in the reason share one entry at
  // the same level. The level belongs to the key because a part refused near the depth bound might
  // still be translated higher up. A stored nullopt is an answer too and spares a second search.
  if (const auto known = tried.find({english, depth}); known != tried.end()) return known->second;
  std::optional<std::string> french;
  std::vector<std::string> holes;
  // The order of the table decides. "needs A or B" fits both "needs {} or {}" and "needs {}"; the
  // second would take "A or B" whole and leave the English "or" in the French sentence, so it has
  // to stand later in the table.
  for (const FindingText& text : kTexts) {
    holes.clear();
    // mayFit runs first since it neither allocates nor recurses; fits, which may try one split
    // after another, is reached only by texts whose literals are there in order.
    if (mayFit(text.english, english) && fits(text.english, english, holes, depth, tried)) {
      french = fill(text.french, holes);
      break;
    }
  }
  // Written after the search, failures included. The calls made meanwhile work at deeper levels,
  // so they cannot have looked for this unfinished entry or stored it.
  tried.emplace(std::pair{english, depth}, french);
  return french;
}

}  // namespace

std::span<const FindingText> findingTexts() { return kTexts; }

std::optional<std::string> frenchReason(std::string_view english) {
  // The map's keys are views into `english`, so it lives for this call only; keeping it longer
  // would leave keys to a string the caller may have freed.
  Tried tried;
  return translate(english, 0, tried);
}

// The prefix depends on what the finding holds: an AI of 17 with position 3 gives "(17) position 3
// : ", an AI alone "(17) : ", a position alone "position 3 : ", and neither gives no prefix. A
// position of 0 is left out. The word "position" is the same in both languages, so the prefix
// stands once.
std::string bilingualFinding(const gs1::Finding& finding) {
  std::string text;
  if (!finding.ai.empty()) {
    text += '(';
    text += finding.ai;
    text += ')';
    if (finding.position > 0) text += " position " + std::to_string(finding.position);
    text += " : ";
  } else if (finding.position > 0) {
    text += "position " + std::to_string(finding.position) + " : ";
  }
  // The separator is added only with the French, so a reason unknown to the table appears once,
  // without a stray slash.
  if (std::optional<std::string> french = frenchReason(finding.reason)) {
    text += *french;
    text += " / ";
  }
  text += finding.reason;
  return text;
}

}  // namespace composition
