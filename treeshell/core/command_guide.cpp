#include "treeshell/core/command_guide.h"

#include <algorithm>
#include <array>

#include "treeshell/core/commands.h"

namespace treeshell {
namespace {

// The texts hold their letters outside ASCII as universal character names;
// they are meant as UTF-8, which the ordinary literals must then be.
static_assert(std::string_view("\u00e4") == "\xC3\xA4", "ordinary string literals must be UTF-8");

constexpr std::array kCommandGuides{
    CommandGuide{
        .command = "append",
        .english = "Inserts each NAME in turn. From the root, NAME is compared with the name of\n"
                   "each node on the way: a smaller name goes left, a larger one right, until the\n"
                   "place is empty; there NAME hangs as a new leaf. A name equal to one in the\n"
                   "tree, ignoring the case of ASCII letters, changes nothing.\n"
                   "Example: append Mila Theo Lina on the empty tree makes Mila the root, Theo the\n"
                   "right child of Mila (Theo > Mila) and Lina its left child (Lina < Mila). Then\n"
                   "append lina changes nothing: the tree keeps Lina, as first spelt.\n"
                   "Cost: one comparison per level on the way down: at most the tree's height for\n"
                   "each name.",
        .german = "F\u00fcgt jeden NAME der Reihe nach ein. Von der Wurzel aus wird NAME mit dem Namen\n"
                  "jedes Knotens auf dem Weg verglichen: Ein kleinerer Name geht nach links, ein\n"
                  "gr\u00f6\u00dferer nach rechts, bis der Platz leer ist; dort wird NAME als neues Blatt\n"
                  "eingeh\u00e4ngt. Ein Name, der einem Namen im Baum gleicht (Gro\u00df- und\n"
                  "Kleinschreibung der ASCII-Buchstaben z\u00e4hlt nicht), \u00e4ndert nichts.\n"
                  "Beispiel: append Mila Theo Lina macht im leeren Baum Mila zur Wurzel, Theo zum\n"
                  "rechten Kind von Mila (Theo > Mila) und Lina zum linken Kind (Lina < Mila).\n"
                  "Danach \u00e4ndert append lina nichts: Der Baum beh\u00e4lt Lina in der ersten\n"
                  "Schreibweise.\n"
                  "Aufwand: ein Vergleich pro Ebene auf dem Weg nach unten, f\u00fcr jeden Namen also\n"
                  "h\u00f6chstens so viele, wie der Baum hoch ist.",
    },
    CommandGuide{
        .command = "removeTree",
        .english = "Removes the node of each NAME. A leaf is unlinked. A node with one child is\n"
                   "replaced by that child. A node with two children stays in its place and takes\n"
                   "the name of its in-order predecessor, the largest name of its left subtree (go\n"
                   "left once, then right as far as it goes); the predecessor's node is unlinked\n"
                   "instead, and its left child, if any, moves up into its place. An absent name\n"
                   "changes nothing.\n"
                   "Example: on the tree of append Mila Emil Theo Anna Jana, removeTree Mila goes\n"
                   "left once to Emil, then right to Jana, which has no right child: the root now\n"
                   "holds Jana, and Jana's old leaf goes. Then removeTree Emil: Emil has one child\n"
                   "left, Anna, which takes its place.\n"
                   "Cost: one comparison per level down to the name, and for two children the walk\n"
                   "down to the predecessor: together at most the tree's height.",
        .german = "Entfernt f\u00fcr jeden NAME den Knoten, der ihn enth\u00e4lt. Ein Blatt wird\n"
                  "ausgeh\u00e4ngt. Ein Knoten mit einem Kind wird durch dieses Kind ersetzt. Ein\n"
                  "Knoten mit zwei Kindern bleibt an seinem Platz und \u00fcbernimmt den Namen seines\n"
                  "Inorder-Vorg\u00e4ngers, des gr\u00f6\u00dften Namens in seinem linken Teilbaum (einmal nach\n"
                  "links, dann nach rechts, so weit es geht); stattdessen wird der Knoten des\n"
                  "Vorg\u00e4ngers ausgeh\u00e4ngt, und dessen linkes Kind, falls es eines gibt, r\u00fcckt an\n"
                  "seine Stelle. Ein Name, der nicht im Baum ist, \u00e4ndert nichts.\n"
                  "Beispiel: Im Baum aus append Mila Emil Theo Anna Jana geht removeTree Mila\n"
                  "einmal nach links zu Emil, dann nach rechts zu Jana; Jana hat kein rechtes\n"
                  "Kind. Die Wurzel tr\u00e4gt jetzt den Namen Jana, und Janas altes Blatt wird\n"
                  "ausgeh\u00e4ngt. Danach removeTree Emil: Emil hat nur noch ein Kind, Anna, und Anna\n"
                  "r\u00fcckt an seine Stelle.\n"
                  "Aufwand: ein Vergleich pro Ebene bis zum Namen, bei zwei Kindern dazu der Weg\n"
                  "hinab zum Vorg\u00e4nger: zusammen h\u00f6chstens die H\u00f6he des Baums.",
    },
    CommandGuide{
        .command = "removePartTree",
        .english = "Removes the whole subtree rooted at each NAME: its node and every node below\n"
                   "it. When NAME is at the root, the tree is empty afterwards. An absent name\n"
                   "changes nothing.\n"
                   "Example: on the tree of append Mila Emil Theo Anna Jana, removePartTree Emil\n"
                   "removes Emil, Anna and Jana; Mila and Theo stay (card 5 before, 2 after).\n"
                   "Cost: at most the tree's height to find the name, then one step for each name\n"
                   "removed.",
        .german = "Entfernt f\u00fcr jeden NAME den ganzen Teilbaum, dessen Wurzel er ist: seinen\n"
                  "Knoten und alle Knoten darunter. Steht NAME an der Wurzel, ist der Baum danach\n"
                  "leer. Ein Name, der nicht im Baum ist, \u00e4ndert nichts.\n"
                  "Beispiel: Im Baum aus append Mila Emil Theo Anna Jana entfernt removePartTree\n"
                  "Emil die Namen Emil, Anna und Jana; Mila und Theo bleiben (card vorher 5,\n"
                  "danach 2).\n"
                  "Aufwand: h\u00f6chstens die H\u00f6he des Baums, um den Namen zu finden, dann ein\n"
                  "Schritt f\u00fcr jeden entfernten Namen.",
    },
    CommandGuide{
        .command = "sortToRight",
        .english = "Rebuilds the tree as a chain along the right links: the names in ascending\n"
                   "order, each the right child of the one before; no node has a left child. The\n"
                   "names and their spelling stay; the nodes are new.\n"
                   "Example: on the tree of append Mila Emil Theo Anna Jana, sortToRight makes\n"
                   "Anna the root, followed by Emil, Jana, Mila and Theo, each to the right of the\n"
                   "one before: height 5.\n"
                   "Cost: one step for each name, whatever the height. Afterwards the height is\n"
                   "the number of names, so a search costs the most it can.",
        .german = "Baut den Baum neu als Kette \u00fcber die rechten Verweise auf: die Namen\n"
                  "aufsteigend sortiert, jeder das rechte Kind des vorigen; kein Knoten hat ein\n"
                  "linkes Kind. Die Namen und ihre Schreibweise bleiben, die Knoten sind neu.\n"
                  "Beispiel: Im Baum aus append Mila Emil Theo Anna Jana macht sortToRight Anna\n"
                  "zur Wurzel, dann folgen Emil, Jana, Mila und Theo, jeder rechts vom vorigen:\n"
                  "H\u00f6he 5.\n"
                  "Aufwand: ein Schritt f\u00fcr jeden Namen, egal wie hoch der Baum ist. Danach ist\n"
                  "die H\u00f6he gleich der Anzahl der Namen, eine Suche kostet also so viel wie nur\n"
                  "m\u00f6glich.",
    },
    CommandGuide{
        .command = "sortToLeft",
        .english = "Rebuilds the tree as a chain along the left links: the greatest name at the\n"
                   "root, each further name the left child of the next greater one; no node has a\n"
                   "right child. The names and their spelling stay; the nodes are new.\n"
                   "Example: on the tree of append Mila Emil Theo Anna Jana, sortToLeft makes Theo\n"
                   "the root, followed by Mila, Jana, Emil and Anna, each to the left of the one\n"
                   "before: height 5.\n"
                   "Cost: one step for each name, whatever the height. Afterwards the height is\n"
                   "the number of names, so a search costs the most it can.",
        .german = "Baut den Baum neu als Kette \u00fcber die linken Verweise auf: der gr\u00f6\u00dfte Name an\n"
                  "der Wurzel, jeder weitere das linke Kind des n\u00e4chstgr\u00f6\u00dferen; kein Knoten hat\n"
                  "ein rechtes Kind. Die Namen und ihre Schreibweise bleiben, die Knoten sind\n"
                  "neu.\n"
                  "Beispiel: Im Baum aus append Mila Emil Theo Anna Jana macht sortToLeft Theo\n"
                  "zur Wurzel, dann folgen Mila, Jana, Emil und Anna, jeder links vom vorigen:\n"
                  "H\u00f6he 5.\n"
                  "Aufwand: ein Schritt f\u00fcr jeden Namen, egal wie hoch der Baum ist. Danach ist\n"
                  "die H\u00f6he gleich der Anzahl der Namen, eine Suche kostet also so viel wie nur\n"
                  "m\u00f6glich.",
    },
    CommandGuide{
        .command = "sortToBalance",
        .english = "Rebuilds the tree with the least height its names allow. The names are put in\n"
                   "ascending order; the name at position count/2, counted from 0, becomes the\n"
                   "root: the middle one, or for an even count the later of the two middle names\n"
                   "(the upper middle). The names before it make the left subtree, the names after\n"
                   "it the right one, each range built the same way.\n"
                   "Example: append Anna Emil Jana Mila Theo makes a chain of height 5;\n"
                   "sortToBalance makes Jana the root, Emil (with Anna on its left) its left child\n"
                   "and Theo (with Mila on its left) its right child: height 3.\n"
                   "Cost: one step for each name. Afterwards the height is the least possible, the\n"
                   "number of binary digits of the count of names (5 for 16 to 31 names), so every\n"
                   "search is short.",
        .german = "Baut den Baum mit der kleinsten H\u00f6he neu auf, die seine Namen erlauben. Die\n"
                  "Namen werden aufsteigend sortiert; der Name an der Position Anzahl/2, ab 0\n"
                  "gez\u00e4hlt, wird die Wurzel: der mittlere, bei gerader Anzahl der sp\u00e4tere der\n"
                  "beiden mittleren Namen (die obere Mitte). Die Namen davor bilden den linken\n"
                  "Teilbaum, die Namen danach den rechten, jeder Bereich wird auf dieselbe Weise\n"
                  "gebaut.\n"
                  "Beispiel: append Anna Emil Jana Mila Theo ergibt eine Kette der H\u00f6he 5;\n"
                  "sortToBalance macht Jana zur Wurzel, Emil (mit Anna links darunter) zum linken\n"
                  "und Theo (mit Mila links darunter) zum rechten Kind: H\u00f6he 3.\n"
                  "Aufwand: ein Schritt f\u00fcr jeden Namen. Danach ist die H\u00f6he so klein wie\n"
                  "m\u00f6glich, die Zahl der Bin\u00e4rstellen der Anzahl der Namen (5 bei 16 bis 31\n"
                  "Namen), jede Suche ist also kurz.",
    },
    CommandGuide{
        .command = "destroyTree",
        .english = "Releases every node and every name: the tree is empty.\n"
                   "Example: after append Mila Theo Lina, card prints 3 and memcount 6; after\n"
                   "destroyTree both print 0.\n"
                   "Cost: one step for each name.",
        .german = "Gibt jeden Knoten und jeden Namen frei: Der Baum ist leer.\n"
                  "Beispiel: Nach append Mila Theo Lina gibt card 3 aus und memcount 6; nach\n"
                  "destroyTree geben beide 0 aus.\n"
                  "Aufwand: ein Schritt f\u00fcr jeden Namen.",
    },
    CommandGuide{
        .command = "isIn",
        .english = "Prints 1 if a name equal to NAME, ignoring the case of ASCII letters, is in\n"
                   "the tree, else 0. The tree does not change.\n"
                   "Example: on the tree of append Mila Emil Theo Anna Jana, isIn jana prints 1\n"
                   "(compared: Mila, Emil, Jana) and isIn Otto prints 0 (compared: Mila, Theo;\n"
                   "Otto < Theo, but Theo has no left child).\n"
                   "Cost: one comparison per level on the way down: at most the tree's height.",
        .german = "Gibt 1 aus, wenn ein Name im Baum ist, der NAME gleicht (Gro\u00df- und\n"
                  "Kleinschreibung der ASCII-Buchstaben z\u00e4hlt nicht), sonst 0. Der Baum \u00e4ndert\n"
                  "sich nicht.\n"
                  "Beispiel: Im Baum aus append Mila Emil Theo Anna Jana gibt isIn jana 1 aus\n"
                  "(verglichen: Mila, Emil, Jana) und isIn Otto 0 (verglichen: Mila, Theo; Otto <\n"
                  "Theo, aber Theo hat kein linkes Kind).\n"
                  "Aufwand: ein Vergleich pro Ebene auf dem Weg nach unten, also h\u00f6chstens so\n"
                  "viele, wie der Baum hoch ist.",
    },
    CommandGuide{
        .command = "ord",
        .english = "Prints the level of NAME: the root is on level 1, its children on level 2, and\n"
                   "so on; 0 when NAME is not in the tree. The tree does not change.\n"
                   "Example: on the tree of append Mila Emil Theo Anna Jana, ord Mila prints 1,\n"
                   "ord Theo 2, ord anna 3 and ord Otto 0.\n"
                   "Cost: one comparison per level on the way down: at most the tree's height.",
        .german = "Gibt die Ebene von NAME aus: Die Wurzel steht auf Ebene 1, ihre Kinder auf\n"
                  "Ebene 2 und so weiter; 0, wenn NAME nicht im Baum ist. Der Baum \u00e4ndert sich\n"
                  "nicht.\n"
                  "Beispiel: Im Baum aus append Mila Emil Theo Anna Jana gibt ord Mila 1 aus, ord\n"
                  "Theo 2, ord anna 3 und ord Otto 0.\n"
                  "Aufwand: ein Vergleich pro Ebene auf dem Weg nach unten, also h\u00f6chstens so\n"
                  "viele, wie der Baum hoch ist.",
    },
    CommandGuide{
        .command = "card",
        .english = "Prints the number of names in the tree, one for each node.\n"
                   "Example: after append Mila Theo Lina mila, card prints 3: mila equals Mila, so\n"
                   "it was not inserted.\n"
                   "Cost: one step for each name: card counts the nodes, whatever the height.",
        .german = "Gibt die Anzahl der Namen im Baum aus, einen f\u00fcr jeden Knoten.\n"
                  "Beispiel: Nach append Mila Theo Lina mila gibt card 3 aus: mila gleicht Mila\n"
                  "und wurde deshalb nicht eingef\u00fcgt.\n"
                  "Aufwand: ein Schritt f\u00fcr jeden Namen: card z\u00e4hlt die Knoten, egal wie hoch der\n"
                  "Baum ist.",
    },
    CommandGuide{
        .command = "isEmpty",
        .english = "Prints 1 if the tree holds no name, else 0.\n"
                   "Example: at the start isEmpty prints 1; after append Mila it prints 0.\n"
                   "Cost: one step: only the root is looked at.",
        .german = "Gibt 1 aus, wenn der Baum keinen Namen enth\u00e4lt, sonst 0.\n"
                  "Beispiel: Am Anfang gibt isEmpty 1 aus, nach append Mila 0.\n"
                  "Aufwand: ein Schritt: Nur die Wurzel wird angesehen.",
    },
    CommandGuide{
        .command = "memcount",
        .english = "Prints how many heap blocks the library holds: two for each name, its node and\n"
                   "its copy of the name. With one tree that is always twice card; a larger number\n"
                   "would mean blocks that were not given back.\n"
                   "Example: after append Mila Theo Lina, memcount prints 6; after removeTree\n"
                   "Theo, 4.\n"
                   "Cost: one step: the library keeps the count as it goes.",
        .german = "Gibt aus, wie viele Speicherbl\u00f6cke auf dem Heap die Bibliothek belegt: zwei\n"
                  "f\u00fcr jeden Namen, seinen Knoten und seine Kopie des Namens. Bei einem Baum ist\n"
                  "das immer doppelt so viel wie card; eine gr\u00f6\u00dfere Zahl hie\u00dfe, dass Bl\u00f6cke nicht\n"
                  "zur\u00fcckgegeben wurden.\n"
                  "Beispiel: Nach append Mila Theo Lina gibt memcount 6 aus, nach removeTree Theo\n"
                  "4.\n"
                  "Aufwand: ein Schritt: Die Bibliothek f\u00fchrt die Zahl laufend mit.",
    },
    CommandGuide{
        .command = "output",
        .english = "Draws the tree as text, one line for each node in pre-order: the name after\n"
                   "\"|--\", indented by 4 blanks for each level below the root, the left subtree\n"
                   "before the right one; an empty place shows as \"|--NULL\".\n"
                   "Example: after append Mila Theo, output draws:\n"
                   "|--Mila\n"
                   "    |--NULL\n"
                   "    |--Theo\n"
                   "        |--NULL\n"
                   "        |--NULL\n"
                   "Cost: one line for each name and for each empty place below it, whatever the\n"
                   "height.",
        .german = "Zeichnet den Baum als Text, eine Zeile f\u00fcr jeden Knoten in Preorder: der Name\n"
                  "nach \"|--\", um 4 Leerzeichen je Ebene unter der Wurzel einger\u00fcckt, der linke\n"
                  "Teilbaum vor dem rechten; ein leerer Platz erscheint als \"|--NULL\".\n"
                  "Beispiel: Nach append Mila Theo zeichnet output:\n"
                  "|--Mila\n"
                  "    |--NULL\n"
                  "    |--Theo\n"
                  "        |--NULL\n"
                  "        |--NULL\n"
                  "Aufwand: eine Zeile f\u00fcr jeden Namen und f\u00fcr jeden leeren Platz darunter, egal\n"
                  "wie hoch der Baum ist.",
    },
    CommandGuide{
        .command = "svg",
        .english = "Writes a picture of the tree to FILE as SVG: each name is a box on the row of\n"
                   "its level, joined to its children. With --tidy, subtrees are packed as close\n"
                   "as their outlines allow, which makes big trees far narrower. The tree does not\n"
                   "change.\n"
                   "Example: svg tree.svg writes the picture; a web browser shows it.\n"
                   "Cost: one step for each name, whatever the height.",
        .german = "Schreibt ein Bild des Baums als SVG in die Datei FILE: Jeder Name ist ein\n"
                  "K\u00e4stchen in der Zeile seiner Ebene, verbunden mit seinen Kindern. Mit --tidy\n"
                  "r\u00fccken die Teilb\u00e4ume so eng zusammen, wie ihre Umrisse es erlauben; gro\u00dfe\n"
                  "B\u00e4ume werden so viel schmaler. Der Baum \u00e4ndert sich nicht.\n"
                  "Beispiel: svg baum.svg schreibt das Bild; ein Webbrowser zeigt es an.\n"
                  "Aufwand: ein Schritt f\u00fcr jeden Namen, egal wie hoch der Baum ist.",
    },
    CommandGuide{
        .command = "load",
        .english = "Appends each line of FILE as one name, in the order of the lines, as append\n"
                   "does; blank lines are skipped. Nothing is appended when FILE cannot be read.\n"
                   "Example: load names.txt, a file with the lines Mila, Theo and Lina, builds the\n"
                   "same tree as append Mila Theo Lina. A file written by save builds the saved\n"
                   "tree again.\n"
                   "Cost: one append for each line, each at most as many comparisons as the tree\n"
                   "is high at that moment.",
        .german = "F\u00fcgt jede Zeile der Datei FILE als einen Namen ein, in der Reihenfolge der\n"
                  "Zeilen, so wie append; leere Zeilen werden \u00fcbersprungen. Kann FILE nicht\n"
                  "gelesen werden, wird nichts eingef\u00fcgt.\n"
                  "Beispiel: load namen.txt, eine Datei mit den Zeilen Mila, Theo und Lina, baut\n"
                  "denselben Baum wie append Mila Theo Lina. Eine mit save geschriebene Datei\n"
                  "baut den gespeicherten Baum wieder auf.\n"
                  "Aufwand: ein append f\u00fcr jede Zeile, jedes mit h\u00f6chstens so vielen Vergleichen,\n"
                  "wie der Baum gerade hoch ist.",
    },
    CommandGuide{
        .command = "save",
        .english = "Writes the names to FILE, one a line, in pre-order: each name before its left\n"
                   "subtree, then its right one. Loaded into the empty tree, the file builds this\n"
                   "very tree again, shape included. The tree does not change.\n"
                   "Example: after append Mila Theo Lina, save names.txt writes the lines Mila,\n"
                   "Lina and Theo.\n"
                   "Cost: one step for each name, whatever the height.",
        .german = "Schreibt die Namen in die Datei FILE, einen pro Zeile, in Preorder: jeden\n"
                  "Namen vor seinem linken, dann seinem rechten Teilbaum. In den leeren Baum\n"
                  "geladen, baut die Datei genau diesen Baum wieder auf, samt seiner Form. Der\n"
                  "Baum \u00e4ndert sich nicht.\n"
                  "Beispiel: Nach append Mila Theo Lina schreibt save namen.txt die Zeilen Mila,\n"
                  "Lina und Theo.\n"
                  "Aufwand: ein Schritt f\u00fcr jeden Namen, egal wie hoch der Baum ist.",
    },
    CommandGuide{
        .command = "undo",
        .english = "Puts back the tree as it was before the last command that changed it;\n"
                   "repeated, it goes back one command at a time.\n"
                   "Example: after append Mila Theo and removeTree Mila, Theo is the root; undo\n"
                   "makes Mila the root again, with Theo as its right child.\n"
                   "Cost: a command on names is taken back in the subtree it changed, any other\n"
                   "command by building the whole tree again: one step for each name put back.",
        .german = "Stellt den Baum so wieder her, wie er vor dem letzten Befehl war, der ihn\n"
                  "ge\u00e4ndert hat; wiederholt geht es Befehl f\u00fcr Befehl weiter zur\u00fcck.\n"
                  "Beispiel: Nach append Mila Theo und removeTree Mila ist Theo die Wurzel; undo\n"
                  "macht wieder Mila zur Wurzel, mit Theo als rechtem Kind.\n"
                  "Aufwand: Ein Befehl mit Namen wird in dem Teilbaum zur\u00fcckgenommen, den er\n"
                  "ge\u00e4ndert hat, jeder andere Befehl durch Neuaufbau des ganzen Baums: ein\n"
                  "Schritt f\u00fcr jeden wiederhergestellten Namen.",
    },
    CommandGuide{
        .command = "explain",
        .english = "With explain on, each command first tells its steps, one line each, as the\n"
                   "library takes them: every name a search compares and the side it goes, where\n"
                   "a new name hangs, which case of a removal applies and which name moves up.\n"
                   "explain off stops it.\n"
                   "Example: explain on, then append Lina on the tree of append Mila Theo tells\n"
                   "\"Lina < Mila: left\" and \"Lina becomes the left child of Mila\".\n"
                   "Cost: the steps cost about one more search for each name.",
        .german = "Mit explain on nennt jeder Befehl zuerst seine Schritte, einen je Zeile, so\n"
                  "wie die Bibliothek sie geht: jeden Namen, mit dem eine Suche vergleicht, und\n"
                  "die Seite, in die sie geht, wo ein neuer Name eingeh\u00e4ngt wird, welcher Fall\n"
                  "beim Entfernen vorliegt und welcher Name aufr\u00fcckt. explain off beendet das.\n"
                  "Beispiel: explain on, dann append Lina im Baum aus append Mila Theo nennt\n"
                  "\"Lina < Mila: nach links\" und \"Lina wird linkes Kind von Mila\".\n"
                  "Aufwand: die Schritte kosten etwa eine weitere Suche je Name.",
    },
    CommandGuide{
        .command = "help",
        .english = "Lists the commands, one line each; help COMMAND explains one of them, as this\n"
                   "text does.\n"
                   "Example: help removeTree.\n"
                   "Cost: none in the tree: it is not looked at.",
        .german = "Listet die Befehle auf, jeden mit einer Zeile; help COMMAND erkl\u00e4rt einen\n"
                  "davon, so wie dieser Text.\n"
                  "Beispiel: help removeTree.\n"
                  "Aufwand: keiner im Baum: Er wird nicht angesehen.",
    },
    CommandGuide{
        .command = "quit",
        .english = "Ends the session, as the end of the input does.\n"
                   "Example: quit.\n"
                   "Cost: none in the tree: it is not looked at.",
        .german = "Beendet die Sitzung, so wie das Ende der Eingabe.\n"
                  "Beispiel: quit.\n"
                  "Aufwand: keiner im Baum: Er wird nicht angesehen.",
    },
};

constexpr std::array kTopicGuides{
    TopicGuide{
        .topic = GuideTopic::kCard,
        .english = "card: the number of names in the tree, one for each node.",
        .german = "card: die Anzahl der Namen im Baum, einer f\u00fcr jeden Knoten.",
    },
    TopicGuide{
        .topic = GuideTopic::kMemcount,
        .english = "memcount: the heap blocks the library holds, two for each name: its node and\n"
                   "its copy of the name. With one tree it is twice card.",
        .german = "memcount: die Speicherbl\u00f6cke auf dem Heap, die die Bibliothek belegt, zwei f\u00fcr\n"
                  "jeden Namen: seinen Knoten und seine Kopie des Namens. Bei einem Baum doppelt\n"
                  "so viele wie card.",
    },
    TopicGuide{
        .topic = GuideTopic::kAboutTheseTrees,
        .english = "Each node holds one name. The names in its left subtree come before it, the\n"
                   "names in its right subtree after it.\n"
                   "Order: names compare byte by byte, ignoring the case of the ASCII letters A to\n"
                   "Z: anna, Anna and ANNA are the same name. Every other byte compares by its\n"
                   "value, so letters outside ASCII, such as \u00c4 or \u00e9, sort after z.\n"
                   "Each name is in the tree once, in the spelling it was first appended with:\n"
                   "after append Anna, append ANNA changes nothing, and the tree keeps Anna.\n"
                   "Levels: the root is on level 1, its children on level 2, and so on. The height\n"
                   "is the number of levels: the most comparisons a search can take.\n"
                   "No command balances the tree by itself: names appended in ascending order make\n"
                   "a chain, and sortToBalance makes the tree low again.",
        .german = "Jeder Knoten enth\u00e4lt einen Namen. Die Namen in seinem linken Teilbaum kommen\n"
                  "vor ihm, die Namen in seinem rechten Teilbaum nach ihm.\n"
                  "Reihenfolge: Namen werden Byte f\u00fcr Byte verglichen, Gro\u00df- und Kleinschreibung\n"
                  "der ASCII-Buchstaben A bis Z z\u00e4hlt nicht: anna, Anna und ANNA sind derselbe\n"
                  "Name. Jedes andere Byte z\u00e4hlt mit seinem Wert, deshalb kommen Buchstaben\n"
                  "au\u00dferhalb von ASCII, etwa \u00c4 oder \u00e9, nach z.\n"
                  "Jeder Name steht nur einmal im Baum, in der Schreibweise, mit der er zuerst\n"
                  "eingef\u00fcgt wurde: Nach append Anna \u00e4ndert append ANNA nichts, und der Baum\n"
                  "beh\u00e4lt Anna.\n"
                  "Ebenen: Die Wurzel steht auf Ebene 1, ihre Kinder auf Ebene 2 und so weiter.\n"
                  "Die H\u00f6he ist die Anzahl der Ebenen: die gr\u00f6\u00dfte Zahl von Vergleichen, die eine\n"
                  "Suche brauchen kann.\n"
                  "Kein Befehl gleicht den Baum von selbst aus: Aufsteigend eingef\u00fcgte Namen\n"
                  "ergeben eine Kette, und sortToBalance macht den Baum wieder niedrig.",
    },
};

// The topics' rows stand in the order of GuideTopic, so that a topic is
// its row's index.
constexpr bool topicsInOrder() {
    for (std::size_t index = 0; index < kTopicGuides.size(); ++index) {
        if (static_cast<std::size_t>(kTopicGuides[index].topic) != index) {
            return false;
        }
    }
    return kTopicGuides.back().topic == GuideTopic::kAboutTheseTrees;
}
static_assert(topicsInOrder(), "the topics' rows must follow the order of GuideTopic");

// The text in `language` of a row with an English and a German text.
template <typename Row>
std::string_view inLanguage(const Row& row, Language language) {
    return language == Language::kGerman ? row.german : row.english;
}

}  // namespace

std::span<const CommandGuide> commandGuides() { return kCommandGuides; }

const CommandGuide* findGuide(std::string_view command) {
    const Command* named = findCommand(command);
    if (named == nullptr || named->guide.empty()) {
        return nullptr;
    }
    // std::find_if rather than the ranges version: the libc++ of
    // emscripten's web build has no ranges algorithms.
    const auto* const row = std::find_if(kCommandGuides.begin(), kCommandGuides.end(),
                                         [named](const CommandGuide& guide) { return guide.command == named->guide; });
    return row != kCommandGuides.end() ? row : nullptr;
}

std::string_view guideText(const CommandGuide& guide, Language language) { return inLanguage(guide, language); }

std::span<const TopicGuide> topicGuides() { return kTopicGuides; }

std::string_view topicText(GuideTopic topic, Language language) {
    return inLanguage(kTopicGuides[static_cast<std::size_t>(topic)], language);
}

}  // namespace treeshell
